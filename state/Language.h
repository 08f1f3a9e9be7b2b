#pragma once
// The language of the game's texts. The stored "SystemLanguage" and the root's flag keep it
// as a number: 1 is Chinese, any other value English.

enum class Language { English, Chinese };

constexpr Language LanguageFromFlag(int flag) {
    return flag == 1 ? Language::Chinese : Language::English;
}
