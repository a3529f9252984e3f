// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// The language the desktop asks for, as gettext reads the environment, and the command
// line answering in it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "i18n/i18n.h"

namespace tarnivo {
namespace {

constexpr const char* kVars[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

// Sets exactly the given locale variables for one test, and puts everything back after.
class Environment {
 public:
  explicit Environment(const std::map<std::string, std::string>& vars) {
    for (const char* v : kVars) {
      const char* old = std::getenv(v);
      saved_[v] = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
      unsetenv(v);
    }
    for (const auto& [k, v] : vars) setenv(k.c_str(), v.c_str(), 1);
  }
  ~Environment() {
    for (const auto& [k, v] : saved_) {
      if (v)
        setenv(k.c_str(), v->c_str(), 1);
      else
        unsetenv(k.c_str());
    }
    i18n::SetLanguage("ja");
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

struct LocaleCase {
  std::map<std::string, std::string> vars;
  std::string language;
};

void PrintTo(const LocaleCase& c, std::ostream* os) {
  for (const auto& [k, v] : c.vars) *os << k << '=' << v << ' ';
}

class DesktopLanguageTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(DesktopLanguageTest, FollowsTheEnvironmentAsGettextDoes) {
  const Environment env(GetParam().vars);
  EXPECT_EQ(i18n::DesktopLanguage(), GetParam().language);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DesktopLanguageTest,
    ::testing::Values(LocaleCase{{}, "ja"}, LocaleCase{{{"LANG", "en_US.UTF-8"}}, "en"},
                      LocaleCase{{{"LANG", "en_GB"}}, "en"}, LocaleCase{{{"LANG", "ja_JP.UTF-8"}}, "ja"},
                      // A language without a catalogue plays the msgids, Japanese.
                      LocaleCase{{{"LANG", "fr_FR.UTF-8"}}, "ja"}, LocaleCase{{{"LANG", "C.UTF-8"}}, "ja"},
                      // LC_ALL, then LC_MESSAGES, then LANG.
                      LocaleCase{{{"LC_ALL", "ja_JP.UTF-8"}, {"LC_MESSAGES", "en_US.UTF-8"}, {"LANG", "en_US"}}, "ja"},
                      LocaleCase{{{"LC_MESSAGES", "en_US.UTF-8"}, {"LANG", "ja_JP.UTF-8"}}, "en"},
                      LocaleCase{{{"LC_ALL", ""}, {"LANG", "en_US.UTF-8"}}, "en"},
                      // LANGUAGE's list comes first, its first shipped entry wins...
                      LocaleCase{{{"LANGUAGE", "en"}, {"LANG", "ja_JP.UTF-8"}}, "en"},
                      LocaleCase{{{"LANGUAGE", "fr:en_GB:ja"}, {"LANG", "de_DE.UTF-8"}}, "en"},
                      LocaleCase{{{"LANGUAGE", "ja:en"}, {"LANG", "en_US.UTF-8"}}, "ja"},
                      LocaleCase{{{"LANGUAGE", "fr:de"}, {"LANG", "en_US.UTF-8"}}, "en"},
                      // ...but not under the C locale, where gettext ignores it.
                      LocaleCase{{{"LANGUAGE", "en"}, {"LANG", "C"}}, "ja"}, LocaleCase{{{"LANGUAGE", "en"}}, "ja"},
                      LocaleCase{{{"LANGUAGE", "en"}, {"LC_ALL", "POSIX"}}, "ja"}));

TEST(DesktopLanguage, CommandLineAnswersInTheDesktopsLanguageAndLangOverrides) {
  const Environment env({});
  CommandLine cl = ParseCommandLine({"tarnivo", "--help"}, "ja");
  EXPECT_EQ(cl.out.substr(0, cl.out.find('\n')), "使い方: tarnivo [オプション]");
  EXPECT_NE(cl.out.find("--lang <LANG>"), std::string::npos) << cl.out;

  cl = ParseCommandLine({"tarnivo", "--bogus"}, "ja");
  EXPECT_EQ(cl.exit_code, 2);
  EXPECT_EQ(cl.err.substr(0, cl.err.find('\n')), "tarnivo: 不明なオプション 'bogus' です。");

  // --lang chooses the language of the answers too, wherever it stands.
  cl = ParseCommandLine({"tarnivo", "--bogus", "--lang", "en"}, "ja");
  EXPECT_EQ(cl.err.substr(0, cl.err.find('\n')), "tarnivo: Unknown option 'bogus'.");
  cl = ParseCommandLine({"tarnivo", "--lang=ja", "--help"}, "en");
  EXPECT_EQ(cl.out.substr(0, cl.out.find('\n')), "使い方: tarnivo [オプション]");

  cl = ParseCommandLine({"tarnivo"}, "en");
  EXPECT_EQ(cl.options.language, "en");
  EXPECT_EQ(i18n::Language(), "en");
  // A language this build does not ship is said in the desktop's language.
  cl = ParseCommandLine({"tarnivo", "--lang", "fr"}, "ja");
  EXPECT_EQ(cl.err.substr(0, cl.err.find('\n')), "tarnivo: 不明な言語 'fr' です（使えるのは ja, en）。");
  EXPECT_EQ(i18n::Language(), "ja");
}

TEST(DesktopLanguage, HelpAllListsQtsOptionsBesideTheGames) {
  const Environment env({});
  const CommandLine help = ParseCommandLine({"tarnivo", "--help"}, "en");
  const CommandLine all = ParseCommandLine({"tarnivo", "--help-all"}, "en");
  EXPECT_EQ(all.exit_code, 0);
  for (const char* o : {"--save-dir <DIR>", "--help-all", "-platform <NAME>", "-style <STYLE>", "-reverse"})
    EXPECT_NE(all.out.find(o), std::string::npos) << o << " missing from\n" << all.out;
  EXPECT_EQ(help.out.find("-platform"), std::string::npos) << help.out;
}

TEST(DesktopLanguage, AContextGivesOneJapaneseWordTwoTranslations) {
  const Environment env({});
  ASSERT_TRUE(i18n::SetLanguage("en"));
  EXPECT_STREQ(i18n::Tr("探索"), "Search");
  EXPECT_STREQ(i18n::TrC("window", "探索"), "Exploration");
  // Without a translation in that context, the msgid.
  EXPECT_STREQ(i18n::TrC("no such context", "探索"), "探索");
  ASSERT_TRUE(i18n::SetLanguage("ja"));
  EXPECT_STREQ(i18n::TrC("window", "探索"), "探索");
}

}  // namespace
}  // namespace tarnivo
