// Paper scaling, report file names and the text export of recorded pages.
#include "core/reports/reportlayout.h"

#include "core/reports/bands.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace velor {

// Negated comparisons also reject NaN, so zero, negative, NaN or infinite sizes all print at 100.
// Otherwise the factors are taken against A4 portrait: Letter 215.9 × 279.4 gives fw = 1.0281 and
// fh = 0.9407, so 94; A4 itself gives equal factors and 100.
int paperScalePercent(double widthMm, double lengthMm)
{
    if (!(widthMm > 0) || !(lengthMm > 0) || !std::isfinite(widthMm) || !std::isfinite(lengthMm))
        return 100;
    const double fh = lengthMm / 297.0;
    const double fw = widthMm / 210.0;
    // Paper sizes come in tenths of millimetres; closer than that counts as the same factor.
    if (std::fabs(fh - fw) < 1e-4)
        return 100;
    // std::lround rounds halves away from zero, so a factor of 0.945 prints at 95.
    return static_cast<int>(std::lround(100.0 * std::min(fh, fw)));
}

// Only the file name is cut at its first dot, so "out.v2.txt" becomes "out.qrp". A name starting
// with a dot, or a path ending in a separator, has an empty stem and gives nullopt.
std::optional<std::filesystem::path> reportFileName(const std::filesystem::path& chosen, ReportFileKind kind)
{
    const std::string name = chosen.filename().string();
    const std::string stem = name.substr(0, name.find('.'));
    if (stem.empty())
        return std::nullopt;
    return chosen.parent_path() / (stem + (kind == ReportFileKind::SavedPages ? ".qrp" : ".txt"));
}

namespace {

// Characters (code points) of a UTF-8 text.
std::size_t characters(const std::string& text)
{
    // Counts every byte that is not a continuation byte (10xxxxxx), so each UTF-8 sequence counts
    // once.
    std::size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

} // namespace

double estimatedTextWidth(FontRole role, std::string_view text)
{
    // Monospaced fonts are 0.6 em wide: 9 pt gives 1.905 mm.
    double charMm = 1.905;
    switch (role) {
    case FontRole::Caption:
    case FontRole::Version:
        charMm = 1.8;
        break;
    case FontRole::Title:
        charMm = 3.39;
        break;
    case FontRole::Section:
        charMm = 2.117;
        break;
    case FontRole::Heading:
        charMm = 4.233;
        break;
    case FontRole::Data:
        break;
    }
    // The estimate is per-code-point width times the count: a Title text of 3 characters is 3 ×
    // 3.39 = 10.17 mm.
    return charMm * static_cast<double>(characters(std::string(text)));
}

// Each "\n"-separated paragraph yields at least one line, and a text ending in "\n" yields a final
// empty line ("a\n" gives "a" and ""). Runs of spaces collapse. A single word wider than `widthMm`
// stays whole on its own line.
std::vector<std::string> wrapText(std::string_view text, double widthMm, FontRole role,
                                  const TextWidth& width)
{
    std::vector<std::string> lines;
    if (text.empty())
        return lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view paragraph = text.substr(start, end - start);
        std::string line;
        std::size_t at = 0;
        while (at < paragraph.size()) {
            const std::size_t wordEnd = std::min(paragraph.find(' ', at), paragraph.size());
            const std::string_view word = paragraph.substr(at, wordEnd - at);
            at = wordEnd + 1;
            if (word.empty())
                continue;
            const std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
            // The width is only tested when the line already holds a word, so the first word of
            // every line is always placed.
            if (!line.empty() && width(role, candidate) > widthMm) {
                lines.push_back(std::move(line));
                line = std::string(word);
            } else {
                line = candidate;
            }
        }
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> pageTextLines(std::vector<PageText> texts)
{
    // `texts` is taken by value, so filtering and sorting work on the caller's copy. Texts with
    // non-finite positions or only blanks and tabs are dropped before grouping.
    std::erase_if(texts, [](const PageText& t) {
        return !std::isfinite(t.x) || !std::isfinite(t.y) ||
               t.text.find_first_not_of(" \t") == std::string::npos;
    });
    // A stable sort keeps drawing order among texts on the same baseline.
    std::stable_sort(texts.begin(), texts.end(),
                     [](const PageText& a, const PageText& b) { return a.y < b.y; });

    std::vector<std::string> lines;
    std::size_t i = 0;
    while (i < texts.size()) {
        // One printed line: every text whose baseline lies within half a line of the first.
        std::size_t end = i + 1;
        // Grouping is measured from the first text of the line, not chained: with the 2.3 mm
        // limit, baselines 10, 12 and 13 give one line of 10 and 12, and 13 starts the next.
        while (end < texts.size() && texts[end].y - texts[i].y < kTextLineMm / 2)
            ++end;
        std::vector<PageText> line(texts.begin() + static_cast<std::ptrdiff_t>(i),
                                   texts.begin() + static_cast<std::ptrdiff_t>(end));
        std::stable_sort(line.begin(), line.end(),
                         [](const PageText& a, const PageText& b) { return a.x < b.x; });
        std::string out;
        std::size_t width = 0; // characters in `out`
        for (const PageText& t : line) {
            // The column is the rounded left edge in character widths, so x = 19.05 gives column
            // 10. Negative x gives column 0, and the cap keeps the cast bounded for huge x.
            const double col = std::max(0.0, std::round(t.x / kTextColumnMm));
            std::size_t column = static_cast<std::size_t>(std::min(col, 10000.0));
            // A text that would overlap the previous one moves to one blank after it: "ABC" at
            // column 0 ends at 3, so a next text at column 2 starts at column 4.
            if (width > 0 && column < width + 1)
                column = width + 1;
            out.append(column - width, ' ');
            out += t.text;
            width = column + characters(t.text);
        }
        while (!out.empty() && (out.back() == ' ' || out.back() == '\t'))
            out.pop_back();
        if (!out.empty())
            lines.push_back(std::move(out));
        i = end;
    }
    return lines;
}

// Pages are only concatenated, with no separator, and a page with no printable text adds nothing.
std::string exportText(const std::vector<std::vector<PageText>>& pages)
{
    std::string out;
    for (const auto& page : pages)
        for (const std::string& line : pageTextLines(page))
            out += line + "\n";
    return out;
}

} // namespace velor
