#include "VbValue.h"

#include "VbDates.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace gw::vbscript {

VbValue VbValue::null()
{
    VbValue v;
    v.type = VbType::Null;
    return v;
}

VbValue VbValue::Bool(bool value)
{
    VbValue v;
    v.type = VbType::Boolean;
    v.boolean = value;
    return v;
}

// Picks the narrowest type: 32767 becomes an Integer and 32768 a Long. Both keep the number in the
// integer field, so only the tag differs.
VbValue VbValue::Int(std::int32_t value)
{
    VbValue v = Long(value);
    if (value >= -32768 && value <= 32767)
        v.type = VbType::Integer;
    return v;
}

VbValue VbValue::Long(std::int32_t value)
{
    VbValue v;
    v.type = VbType::Long;
    v.integer = value;
    return v;
}

VbValue VbValue::dbl(double value)
{
    VbValue v;
    v.type = VbType::Double;
    v.number = value;
    return v;
}

VbValue VbValue::date(double days)
{
    VbValue v;
    v.type = VbType::Date;
    v.number = days;
    return v;
}

VbValue VbValue::str(VbString value)
{
    VbValue v;
    v.type = VbType::String;
    v.text = std::move(value);
    return v;
}

// A null pointer is allowed and is how Nothing is represented, so code that uses the object has to
// test it first.
VbValue VbValue::obj(std::shared_ptr<VbObject> value)
{
    VbValue v;
    v.type = VbType::Object;
    v.object = std::move(value);
    return v;
}

VbValue VbValue::nothing()
{
    return obj(nullptr);
}

// Looks at the type alone: a String is not numeric here even if it holds digits, while Empty and
// Boolean are.
bool VbValue::isNumeric() const
{
    return type == VbType::Integer || type == VbType::Long || type == VbType::Double || type == VbType::Boolean
        || type == VbType::Empty || type == VbType::Date;
}

// Row-major position, with the last dimension varying fastest. For upper bounds 2 and 3, the
// subscripts 1 and 2 give 1 * 4 + 2 = 6. The number of subscripts must equal the number of
// dimensions.
std::size_t VbArray::index(const std::vector<int>& at) const
{
    if (at.size() != upper.size())
        throw VbError(9, "Subscript out of range");
    std::size_t flat = 0;
    for (std::size_t d = 0; d < at.size(); ++d) {
        if (at[d] < 0 || at[d] > upper[d])
            throw VbError(9, "Subscript out of range");
        flat = flat * static_cast<std::size_t>(upper[d] + 1) + static_cast<std::size_t>(at[d]);
    }
    return flat;
}

// Bounds are inclusive upper limits counted from 0, so 2 and 3 make 3 * 4 = 12 elements, and -1
// makes an empty dimension. Each VbError is thrown before items or upper is touched, so a refused
// resize leaves the array as it was.
void VbArray::resize(std::vector<int> bounds, bool preserve)
{
    std::size_t count = 1;
    for (const int bound : bounds) {
        if (bound < -1)
            throw VbError(9, "Subscript out of range");
        count *= static_cast<std::size_t>(bound + 1);
        // Checked after each factor, so the product is stopped before later dimensions can
        // multiply it further.
        if (count > 16u * 1024 * 1024)
            throw VbError(7, "Out of memory");
    }
    // An array without dimensions has nothing to keep and takes the plain path, even with
    // preserve.
    if (preserve && !upper.empty()) {
        // Only the last dimension may change, as in VBScript.
        if (bounds.size() != upper.size())
            throw VbError(9, "Subscript out of range");
        for (std::size_t d = 0; d + 1 < bounds.size(); ++d) {
            if (bounds[d] != upper[d])
                throw VbError(9, "Subscript out of range");
        }
        // Changing the last dimension changes the row length, so elements have to move. Going from
        // bounds 1, 2 to 1, 3 makes rows of 4 instead of 3, and element (1, 0) goes from position
        // 3 to 4.
        std::vector<VbValue> kept(count);
        const std::size_t oldLast = static_cast<std::size_t>(upper.back() + 1);
        const std::size_t newLast = static_cast<std::size_t>(bounds.back() + 1);
        // An empty last dimension has no rows to copy; the test also avoids dividing by zero.
        const std::size_t rows = newLast == 0 ? 0 : count / newLast;
        for (std::size_t r = 0; r < rows; ++r) {
            // Columns added by growth stay Empty, and columns beyond a smaller bound are dropped.
            for (std::size_t c = 0; c < std::min(oldLast, newLast); ++c)
                kept[r * newLast + c] = std::move(items[r * oldLast + c]);
        }
        items = std::move(kept);
    } else {
        items.assign(count, VbValue {});
    }
    upper = std::move(bounds);
}

// The end of the line for names a derived class does not know: it handles its own and passes the
// rest here.
VbValue VbObject::get(const std::string& name, std::vector<VbValue>&)
{
    throw VbError(438, "Object doesn't support this property or method: '" + name + "'");
}

void VbObject::set(const std::string& name, const VbValue&)
{
    throw VbError(438, "Object doesn't support this property or method: '" + name + "'");
}

VbValue VbObject::item(std::vector<VbValue>&)
{
    throw VbError(438, "Object doesn't support this property or method");
}

// Reached when For Each is used on an object whose class does not supply elements.
std::vector<VbValue> VbObject::elements() const
{
    throw VbError(451, "Object not a collection");
}

// Never fails: a byte that does not begin a well-formed sequence becomes U+FFFD, and decoding
// resumes at the very next byte. C3 followed by 41 therefore gives U+FFFD and then A.
VbString fromUtf8(std::string_view text)
{
    VbString out;
    // Enough for any input, since no sequence yields more UTF-16 units than it has bytes.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        char32_t code = 0xFFFD;
        std::size_t length = 1;
        if (c < 0x80) {
            code = c;
        } else if ((c & 0xE0) == 0xC0 || (c & 0xF0) == 0xE0 || (c & 0xF8) == 0xF0) {
            length = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 4;
            char32_t value = c & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
            // A sequence cut off by the end of the text is invalid, and the loop below then reads
            // nothing past the end.
            bool valid = i + length <= text.size();
            for (std::size_t k = 1; valid && k < length; ++k) {
                const auto next = static_cast<unsigned char>(text[i + k]);
                valid = (next & 0xC0) == 0x80;
                value = (value << 6) | (next & 0x3F);
            }
            // Surrogates and values above 10FFFF are not characters, so they are refused too.
            // Length falls back to 1 so that only the lead byte is consumed.
            if (valid && value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF))
                code = value;
            else
                length = 1;
        }
        // Above the basic plane a surrogate pair is needed: 1F600 less 10000 is F600, whose upper
        // bits give D83D and whose low ten bits give DE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (code >> 10));
            out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        } else {
            out += static_cast<char16_t>(code);
        }
        i += length;
    }
    return out;
}

// Joins surrogate pairs into one code point and writes a lone surrogate as U+FFFD, so the output
// is valid UTF-8 for any string. E9, for example, becomes C3 A9.
std::string toUtf8(const VbString& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t code = text[i];
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
            code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00);
        else if (code >= 0xD800 && code <= 0xDFFF)
            code = 0xFFFD;
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

// Widens byte by byte without decoding, so it suits ASCII only; other text belongs in fromUtf8.
VbString ascii(std::string_view text)
{
    return VbString(text.begin(), text.end());
}

double roundEven(double value)
{
    return std::nearbyint(value); // the default rounding mode rounds halves to even
}

// Accepts a whole string as a number, with spaces and tabs allowed around it. The result has
// meaning only when true is returned, because a rejected text may already have written to it.
bool parseNumber(const VbString& text, double& result)
{
    std::string narrow;
    for (const char16_t c : text) {
        if (c > 0x7F)
            return false;
        narrow += static_cast<char>(c);
    }
    std::size_t start = narrow.find_first_not_of(" \t");
    std::size_t end = narrow.find_last_not_of(" \t");
    if (start == std::string::npos)
        return false;
    narrow = narrow.substr(start, end - start + 1);
    // VBScript hexadecimal: &H1F gives 31. At least one character must follow the prefix, and a
    // character that is not a hex digit rejects the whole text.
    if (narrow.size() > 2 && narrow[0] == '&' && (narrow[1] == 'H' || narrow[1] == 'h')) {
        char* stop = nullptr;
        const long long value = std::strtoll(narrow.c_str() + 2, &stop, 16);
        if (*stop != '\0')
            return false;
        result = static_cast<double>(value);
        return true;
    }
    char* stop = nullptr;
    result = std::strtod(narrow.c_str(), &stop);
    // Text left after the number, as in 12abc, or no number at all makes the parse fail.
    if (*stop != '\0' || stop == narrow.c_str())
        return false;
    // strtod takes "inf", "nan" and hexadecimal floats; VBScript does not.
    for (const char c : narrow) {
        if (std::isalpha(static_cast<unsigned char>(c)) && c != 'e' && c != 'E')
            return false;
    }
    return true;
}

// True counts as -1, as in VBScript, and Empty as 0. Null has its own error, and arrays and
// objects are a type mismatch.
double toDouble(const VbValue& value)
{
    switch (value.type) {
    case VbType::Empty:
        return 0;
    case VbType::Boolean:
        return value.boolean ? -1 : 0;
    case VbType::Integer:
    case VbType::Long:
        return value.integer;
    case VbType::Double:
    case VbType::Date:
        return value.number;
    case VbType::String: {
        double number = 0;
        if (parseNumber(value.text, number))
            return number;
        // The text is cut to 40 units to keep the message short.
        throw VbError(13, "Type mismatch: '" + toUtf8(value.text.substr(0, 40)) + "'");
    }
    case VbType::Null:
        throw VbError(94, "Invalid use of Null");
    default:
        throw VbError(13, "Type mismatch");
    }
}

// Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The range is tested after
// rounding, which lets 2147483647.4 through and refuses 2147483647.5.
std::int32_t toLong(const VbValue& value)
{
    if (value.type == VbType::Integer || value.type == VbType::Long)
        return value.integer;
    const double rounded = roundEven(toDouble(value));
    if (rounded < std::numeric_limits<std::int32_t>::min() || rounded > std::numeric_limits<std::int32_t>::max())
        throw VbError(6, "Overflow");
    return static_cast<std::int32_t>(rounded);
}

// The 16-bit range applies whatever the source type, so a Long of 40000 overflows here although
// toLong accepts it.
std::int32_t toInteger(const VbValue& value)
{
    const double rounded = roundEven(toDouble(value));
    if (rounded < -32768 || rounded > 32767)
        throw VbError(6, "Overflow");
    return static_cast<std::int32_t>(rounded);
}

// Strings may be the words true or false in any letter case, or else a number: "0" is false and
// "2" is true. Other text, such as "abc", throws a type mismatch, and Null throws as well.
bool toBool(const VbValue& value)
{
    if (value.type == VbType::Boolean)
        return value.boolean;
    if (value.type == VbType::String) {
        if (value.text.size() == 4 || value.text.size() == 5) {
            std::string lower;
            // Characters outside ASCII become a question mark, so they cannot be narrowed into a
            // letter that completes one of the words.
            for (const char16_t c : value.text)
                lower += static_cast<char>(c < 0x80 ? std::tolower(static_cast<int>(c)) : '?');
            if (lower == "true")
                return true;
            if (lower == "false")
                return false;
        }
    }
    return toDouble(value) != 0;
}

VbString formatDouble(double value)
{
    // Whole numbers print without a point or exponent, so 3.0 gives 3. The size limit keeps the
    // cast to long long in range, and 1e15 itself goes on to print as 1E+15.
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return ascii(std::to_string(static_cast<long long>(value)));
    char buffer[40];
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 prints as 0.3.
    std::snprintf(buffer, sizeof buffer, "%.15G", value);
    std::string text = buffer;
    // "1.5E+20" as VBScript writes it; C writes at least two exponent digits too.
    if (const auto e = text.find('E'); e != std::string::npos) {
        // Starts after the E and its sign and strips leading zeros, but leaves the last digit:
        // 1.5E-07 becomes 1.5E-7.
        std::size_t digits = e + 2;
        while (digits + 1 < text.size() && text[digits] == '0')
            text.erase(digits, 1);
    }
    return ascii(text);
}

// Leaves out the part that carries nothing: midnight prints the date alone, and a time within one
// day of zero prints the time alone. Day zero at midnight still prints as a date, because that
// test comes first.
VbString formatDate(double days)
{
    const Civil c = civilFromDays(days);
    char buffer[80];
    if (c.hour == 0 && c.minute == 0 && c.second == 0)
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", c.year, c.month, c.day);
    else if (days > -1 && days < 1)
        std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", c.hour, c.minute, c.second);
    else
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day, c.hour, c.minute,
                      c.second);
    return ascii(buffer);
}

// Empty becomes an empty string, while Null, arrays and objects throw. An object is not asked for
// its default item here.
VbString toStr(const VbValue& value)
{
    switch (value.type) {
    case VbType::Empty:
        return {};
    case VbType::Null:
        throw VbError(94, "Invalid use of Null");
    case VbType::Boolean:
        return ascii(value.boolean ? "True" : "False");
    case VbType::Integer:
    case VbType::Long:
        return ascii(std::to_string(value.integer));
    case VbType::Double:
        return formatDouble(value.number);
    case VbType::Date:
        return formatDate(value.number);
    case VbType::String:
        return value.text;
    default:
        throw VbError(13, "Type mismatch");
    }
}

// The lenient form of toStr: Null reads as empty text, and everything else behaves, and throws, as
// there.
VbString toText(const VbValue& value)
{
    return value.type == VbType::Null ? VbString() : toStr(value);
}

std::string typeName(const VbValue& value)
{
    switch (value.type) {
    case VbType::Empty:
        return "Empty";
    case VbType::Null:
        return "Null";
    case VbType::Boolean:
        return "Boolean";
    case VbType::Integer:
        return "Integer";
    case VbType::Long:
        return "Long";
    case VbType::Double:
        return "Double";
    case VbType::Date:
        return "Date";
    case VbType::String:
        return "String";
    case VbType::Array:
        return "Variant()";
    case VbType::Object:
        // An object names itself, which is how a script gets to see names such as IRegExp2; a null
        // pointer is Nothing.
        return value.object ? value.object->typeName() : "Nothing";
    }
    // Reached only by a type value outside the cases above, and gives the function a result on
    // every path.
    return "Unknown";
}

// These are the numbers a script compares against, so they are fixed by VBScript and do not follow
// the order of the enum. An array gives 8204, which is vbArray, 8192, plus vbVariant, 12.
int varType(const VbValue& value)
{
    switch (value.type) {
    case VbType::Empty:
        return 0;
    case VbType::Null:
        return 1;
    case VbType::Integer:
        return 2;
    case VbType::Long:
        return 3;
    case VbType::Double:
        return 5;
    case VbType::Date:
        return 7;
    case VbType::String:
        return 8;
    case VbType::Object:
        return 9;
    case VbType::Boolean:
        return 11;
    case VbType::Array:
        return 8204;
    }
    return 0;
}

} // namespace gw::vbscript
