// The behaviour of a value field with a unit.
#include "core/units/valuefield.h"

#include "core/base/numtext.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace velor {

ValueField::ValueField(Kind kind, char decimalSeparator) : m_kind(kind), m_separator(decimalSeparator) {}

void ValueField::showText(std::string text)
{
    if (text == m_text)
        return;
    m_text = std::move(text);
    if (onTextChanged)
        onTextChanged();
}

void ValueField::setText(const std::string& text)
{
    showText(text);
    m_typed = true;
}

void ValueField::redraw()
{
    // A value that is not zero never shows as "0" nor rounded by more than 5 %: it gets the decimals
    // it needs beyond the field's own.
    showText(formatReadable(m_triple.toDisplay(m_isoValue), m_precision, m_separator));
    m_typed = false;
}

long double ValueField::clampDisplay(long double x) const
{
    if (!hasBounds())
        return x;
    const long double b = m_triple.toBase(x);
    if (b < m_isoMin)
        return m_triple.toDisplay(m_isoMin);
    if (b <= m_isoMax)
        return x;
    return m_triple.toDisplay(m_isoMax);
}

long double ValueField::clampBase(long double y) const
{
    if (!hasBounds())
        return y;
    if (y < m_isoMin)
        return m_isoMin;
    if (y <= m_isoMax)
        return y;
    return m_isoMax;
}

namespace {

bool blank(const std::string& text)
{
    return text.find_first_not_of(" \t") == std::string::npos;
}

bool isDecimalMark(char32_t ch)
{
    return ch == '.' || ch == ',';
}

// A typed number: the point and the comma are both decimal separators, but only one of them,
// once ("1.5" and "1,5" read 1.5; "1.2,3" and "1,2,3" are no number).
std::optional<long double> parseTyped(const std::string& text)
{
    if (std::count_if(text.begin(), text.end(), [](char c) { return isDecimalMark(char32_t(c)); }) > 1)
        return std::nullopt;
    std::string withPoint = text;
    std::replace(withPoint.begin(), withPoint.end(), ',', '.');
    return parseNumber(withPoint, '.');
}

} // namespace

long double ValueField::value()
{
    // A text the field drew itself is the kept value rounded for display: the kept value holds.
    if (!m_typed)
        return m_triple.toDisplay(m_isoValue);
    const auto parsed = parseTyped(m_text);
    if (!parsed && !blank(m_text)) {
        // Text that is no number ("1.2.3") is refused: the kept value stays.
        return m_triple.toDisplay(m_isoValue);
    }
    const long double result = parsed ? *parsed : lowerBoundInDisplay();
    m_isoValue = m_triple.toBase(result);
    return result;
}

void ValueField::setValue(long double displayValue)
{
    const long double c = clampDisplay(displayValue);
    m_isoValue = m_triple.toBase(c);
    showText(formatFixed(c, m_precision, m_separator));
    m_typed = false;
}

void ValueField::setIsoValue(long double baseValue)
{
    m_isoValue = clampBase(baseValue);
    redraw();
}

void ValueField::setIsoMultiply(long double m)
{
    m_triple.multiply = m;
    setIsoValue(m_isoValue);
}

void ValueField::setIsoDivision(long double d)
{
    m_triple.division = d;
    setIsoValue(m_isoValue);
}

void ValueField::setIsoDisplacement(long double s)
{
    m_triple.displacement = s;
    setIsoValue(m_isoValue);
}

void ValueField::applyTriple(const UnitTriple& triple)
{
    setIsoMultiply(triple.multiply);
    setIsoDivision(triple.division);
    setIsoDisplacement(triple.displacement);
}

void ValueField::setUnits(const std::string& units)
{
    m_units = units;
    setIsoValue(m_isoValue);
}

void ValueField::setPrecision(int precision)
{
    // No display shows more than 30 decimals; a wild value must not build a huge step text.
    precision = std::clamp(precision, 0, 30);
    m_precision = precision;
    if (m_kind != Kind::Spin || precision <= 0)
        return;
    // "0" + separator + (n - 1) zeros + the increment's own text: 5 -> 0.05 at n = 2. An
    // increment whose text already holds a separator gives no number and stays as it is.
    std::string text = "0";
    text.push_back(m_separator);
    text.append(static_cast<std::size_t>(precision - 1), '0');
    text += formatGeneral(m_increment, 15, m_separator);
    if (const auto step = parseNumber(text, m_separator))
        m_increment = *step;
}

std::string ValueField::formatPattern() const
{
    if (m_precision <= 0)
        return "0";
    return "0." + std::string(static_cast<std::size_t>(m_precision), '0');
}

bool ValueField::step(long double delta)
{
    if (m_kind != Kind::Spin || m_readOnly)
        return false;
    setValue(value() + delta);
    return true;
}

bool ValueField::stepUp()
{
    return step(m_increment);
}

bool ValueField::stepDown()
{
    return step(-m_increment);
}

bool ValueField::acceptsCharacter(char32_t ch, std::string_view keptText) const
{
    if (!m_editorEnabled)
        return ch < 32 && ch != 8 && ch != 13;
    if (ch < 32)
        return ch != 13;
    if (isDecimalMark(ch) || ch == static_cast<unsigned char>(m_separator))
        return std::none_of(keptText.begin(), keptText.end(),
                            [this](char c) { return isDecimalMark(char32_t(c)) || c == m_separator; });
    return (ch >= '0' && ch <= '9') || ch == '+' || ch == '-';
}

bool ValueField::leave()
{
    if (!m_typed) {
        redraw(); // nothing typed since the last write: the kept value stays as it is
        return true;
    }
    const auto parsed = parseTyped(m_text);
    if (!parsed && !blank(m_text)) {
        // Refused: the text goes back to the kept value, which is what will be rated.
        redraw();
        return false;
    }
    setValue(parsed ? *parsed : lowerBoundInDisplay());
    return true;
}

} // namespace velor
