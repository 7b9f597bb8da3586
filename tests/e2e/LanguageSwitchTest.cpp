// The menu's language switch: a tap shows the other language at once, on
// the menu and on every screen after it, and the next run starts in it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/Prefs.h"
#include "engine/text/Localization.h"
#include "engine/ui/Text.h"
#include "game/app/LanguageChoice.h"
#include "game/app/LaunchOptions.h"
#include "tests/e2e/ShippedGame.h"

namespace {

using engine::GameObject;

class LanguageSwitchTest : public ::testing::Test, protected ShippedGame {
protected:
    void SetUp() override {
        engine::Platform::SetSystemLanguage("en-US");
        LaunchOptions::Current().language.clear();
        NewRun();
    }
    void TearDown() override { LaunchOptions::Current().language.clear(); }
    // As a new start: the table is made again from what is stored.
    void NewRun() {
        if (auto* table = engine::Localization::Instance()) engine::DestroyImmediate(&table->gameObject());
        h.LoadScene("Menu");
        h.Step(2);
    }
    std::string Shown(const char* key) {
        auto* obj = GameObject::Find(key);
        if (!obj || !obj->GetComponent<engine::Text>()) return "(no " + std::string(key) + ")";
        return obj->GetComponent<engine::Text>()->text;
    }
    void TapLanguage() {
        h.Click(*GameObject::Find("Language"));
        h.Step(1);
    }
};

TEST_F(LanguageSwitchTest, ATapChangesTheMenuAtOnceAndBack) {
    ASSERT_EQ(Shown("menuPlay"), "Play");
    ASSERT_NE(GameObject::Find("Language"), nullptr);
    TapLanguage();
    EXPECT_EQ(engine::Localization::Instance()->CurrentLanguage(), "pt-BR");
    EXPECT_EQ(Shown("menuPlay"), "Jogar");
    EXPECT_EQ(Shown("menuLanguage"), "Portugu\u00eas");
    EXPECT_EQ(Shown("menuCredits"), engine::Localization::Instance()->GetText("menuCredits"));
    TapLanguage();
    EXPECT_EQ(Shown("menuPlay"), "Play");
    EXPECT_EQ(Shown("menuLanguage"), "English");
}

TEST_F(LanguageSwitchTest, TheChoiceIsRememberedForTheNextRun) {
    TapLanguage();
    EXPECT_EQ(engine::Prefs::GetString(LanguageChoice::kPrefKey), "pt-BR");
    NewRun();
    EXPECT_EQ(engine::Localization::Instance()->CurrentLanguage(), "pt-BR");
    EXPECT_EQ(Shown("menuPlay"), "Jogar");
}

TEST_F(LanguageSwitchTest, WhatStartsARun) {
    struct Case {
        const char* stored;  // nullptr: nothing stored
        const char* asked;   // --lang
        const char* device;
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, "", "pt-PT", "pt-BR"},       // the device decides
        {"en-US", "", "pt-BR", "en-US"},       // the stored choice over the device
        {"pt-BR", "en-US", "pt-BR", "en-US"},  // --lang over the stored choice
        {"xx-YY", "", "pt-BR", "pt-BR"},       // a code without a table is passed over
        {"", "", "en-GB", "en-US"},
    };
    for (const Case& c : cases) {
        if (c.stored)
            engine::Prefs::SetString(LanguageChoice::kPrefKey, c.stored);
        else
            engine::Prefs::DeleteKey(LanguageChoice::kPrefKey);
        LaunchOptions::Current().language = c.asked;
        engine::Platform::SetSystemLanguage(c.device);
        EXPECT_EQ(LanguageChoice::StartLanguage(), c.expected)
            << "stored " << (c.stored ? c.stored : "nothing") << ", --lang '" << c.asked << "', device " << c.device;
    }
}

}  // namespace
