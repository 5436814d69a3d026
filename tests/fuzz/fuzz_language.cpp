// Fuzz target of the language files: the 406-byte entry record and the file reader, from the
// input's bytes and from a language folder holding them. The first byte chooses the code page.
#include "core/settings/language.h"
#include "fuzzsupport.h"

#include <array>

using namespace velor;

namespace {

constexpr std::array<CodePage, 3> kCodePages{CodePage::Windows1250, CodePage::Windows1251,
                                             CodePage::Windows1252};
// The folder names whose code pages are those above, in the same order.
constexpr std::array<std::string_view, 3> kLanguages{"Polish", "Russian", "English"};

// Characters of UTF-8 text (continuation bytes are not counted).
std::size_t characters(const std::string& text)
{
    std::size_t n = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++n;
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::size_t which = data[0] % kCodePages.size();
    const CodePage cp = kCodePages[which];
    const Bytes bytes(data + 1, data + size);

    // One entry per whole record, each text within its 200 characters.
    const TListNames names = parseLanguageFile(bytes, cp);
    FUZZ_CHECK(names.size() == bytes.size() / kLanguageRecordSize);
    for (std::size_t k = 0; k < names.size(); ++k) {
        const auto& entry = names.entries()[k];
        FUZZ_CHECK(characters(entry.key) <= kLanguageStringCapacity);
        FUZZ_CHECK(characters(entry.text) <= kLanguageStringCapacity);
        FUZZ_CHECK(names.text(k) == entry.text && names.key(k) == entry.key);
        FUZZ_CHECK(names.textForKey(entry.key).has_value());
        FUZZ_CHECK(names.keyForText(entry.text).has_value());

        // A record written from an entry reads back as that entry.
        Bytes record(kLanguageRecordSize, 0);
        encodeLanguageRecord({0, entry.key, entry.text}, record.data(), cp);
        const LanguageRecord back = decodeLanguageRecord(record.data(), cp);
        FUZZ_CHECK(back.key == entry.key && back.text == entry.text);
    }
    FUZZ_CHECK(!names.text(names.size()).has_value());
    FUZZ_CHECK(names.textOr(names.size(), "built-in") == "built-in");

    // The same file in a language folder reads the same.
    const ProgramFolder folder(fuzz::scratchFolder());
    const auto path = languageFilePath(folder, kLanguages[which], "Menu.dat");
    fuzz::writeFile(path, bytes.data(), bytes.size());
    const TListNames loaded = loadLanguageFile(folder, kLanguages[which], "Menu.dat");
    FUZZ_CHECK(loaded.size() == names.size());
    for (std::size_t k = 0; k < names.size(); ++k)
        FUZZ_CHECK(loaded.entries()[k].key == names.entries()[k].key &&
                   loaded.entries()[k].text == names.entries()[k].text);
    return 0;
}
