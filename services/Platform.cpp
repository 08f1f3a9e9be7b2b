/*
 * Finds the locale name in the environment and cuts a locale down to its language.
 */
#include "services/Platform.h"

#include <cctype>
#include <cstdlib>

std::string NullPlatform::DeviceLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return "en_US";
}

std::string LocaleLanguage(const std::string& locale) {
    std::string language;
    for (char c : locale) {
        // The cast is needed because std::isalpha is undefined for negative char values.
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        language.push_back(char(std::tolower(static_cast<unsigned char>(c))));
    }
    return language;
}
