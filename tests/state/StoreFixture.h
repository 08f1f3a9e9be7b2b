#pragma once
// Gives each test a fresh store in memory and puts the previous one back.

#include <gtest/gtest.h>

#include <memory>

#include "state/Prefs.h"

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override { previous_ = Prefs::SetStore(nullptr); }
    void TearDown() override { Prefs::SetStore(std::move(previous_)); }
    eng::Preferences& store() { return Prefs::Store(); }

private:
    std::unique_ptr<eng::Preferences> previous_;
};
