// The named language-file entries against the delivered files (Language/<Language>/*.dat beside
// the executable): an entry that moves in a file, or whose English text changes, fails here
// instead of putting the wrong caption on a control.
#include "core/settings/language.h"
#include "core/settings/language_entries.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace velor {
namespace {

const ProgramFolder kShipped{std::filesystem::path(VELOR_RUNTIME_DIR)};

// Every named entry is in the English file at its record, under its key, with its built-in
// text; the other languages hold the same key at the same record.
TEST(LanguageEntries, EveryNamedEntryMatchesTheShippedFiles)
{
    ASSERT_FALSE(allLanguageEntries().empty());
    for (const char* language : {"English", "Polish", "Russian"}) {
        std::map<LanguageFile, TListNames> files;
        for (const LanguageEntry& e : allLanguageEntries()) {
            auto [at, added] = files.try_emplace(e.file);
            if (added)
                at->second = loadLanguageFile(kShipped, language, std::string(languageFileName(e.file)));
            const TListNames& file = at->second;
            const std::string where = std::string(language) + " " + std::string(languageFileName(e.file)) +
                                      " entry " + std::to_string(e.record);
            EXPECT_EQ(file.key(e.record), std::string(e.key)) << where;
            if (std::string(language) == "English") {
                EXPECT_EQ(file.text(e.record), std::string(e.english)) << where;
            }
        }
    }
}

// Each record is named once, and a name finds its own row.
TEST(LanguageEntries, NamesAreUniqueAndFindTheirRow)
{
    std::set<std::pair<LanguageFile, std::size_t>> records;
    for (const LanguageEntry& e : allLanguageEntries()) {
        EXPECT_TRUE(records.insert({e.file, e.record}).second) << languageFileName(e.file) << " " << e.record;
        EXPECT_EQ(&languageEntry(e.id), &e);
    }
    EXPECT_EQ(records.size(), kLangEntryCount);
    EXPECT_EQ(languageFileName(LanguageFile::Menu), "Menu.dat");
    EXPECT_EQ(languageEntry(LangEntry::MenuFile1).english, "&File");
    EXPECT_EQ(languageEntry(LangEntry::DataCalcTabSheet).record, 40u);
}

} // namespace
} // namespace velor
