#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace gw::vbscript {

using VbString = std::u16string; // VBScript's strings: positions count UTF-16 units

class VbObject;
struct VbArray;

// A runtime error with VBScript's number and description; the interpreter adds the line.
class VbError final : public std::runtime_error
{
public:
    VbError(int number, const std::string& description)
        : std::runtime_error(description)
        , number(number)
    {
    }
    int number;
    int line = 0;
};

enum class VbType { Empty, Null, Boolean, Integer, Long, Double, Date, String, Array, Object };

// A Variant: what every VBScript variable holds.
struct VbValue
{
    VbType type = VbType::Empty;
    bool boolean = false;
    std::int32_t integer = 0; // Integer and Long
    double number = 0; // Double, and Date as days since 1899-12-30
    VbString text;
    std::shared_ptr<VbArray> array;
    std::shared_ptr<VbObject> object; // null with Object: Nothing

    static VbValue null();
    static VbValue Bool(bool value);
    static VbValue Int(std::int32_t value); // Integer when it fits 16 bits, else Long
    static VbValue Long(std::int32_t value);
    static VbValue dbl(double value);
    static VbValue date(double days);
    static VbValue str(VbString value);
    static VbValue obj(std::shared_ptr<VbObject> value);
    static VbValue nothing();

    bool isNumeric() const;
    bool isNothing() const { return type == VbType::Object && !object; }
};

struct VbArray
{
    std::vector<int> upper; // the upper bound of each dimension; lower bounds are 0
    std::vector<VbValue> items;

    std::size_t index(const std::vector<int>& at) const; // throws 9 "Subscript out of range"
    void resize(std::vector<int> bounds, bool preserve);
};

// Objects: RegExp and its matches, Err.
class VbObject
{
public:
    virtual ~VbObject() = default;
    virtual std::string typeName() const = 0;
    // A property read, or a method called with arguments; throws 438 when there is none.
    virtual VbValue get(const std::string& name, std::vector<VbValue>& args);
    virtual void set(const std::string& name, const VbValue& value);
    // The default member (obj(i)).
    virtual VbValue item(std::vector<VbValue>& args);
    // For Each; empty when the object cannot be walked.
    virtual std::vector<VbValue> elements() const;
};

// UTF-8 <-> UTF-16; invalid bytes become U+FFFD.
VbString fromUtf8(std::string_view text);
std::string toUtf8(const VbString& text);
VbString ascii(std::string_view text);

// Conversions as VBScript does them (type mismatch 13, overflow 6).
double toDouble(const VbValue& value);
std::int32_t toLong(const VbValue& value); // banker's rounding
std::int32_t toInteger(const VbValue& value); // 16 bits
bool toBool(const VbValue& value);
VbString toStr(const VbValue& value); // CStr; Null is error 94
VbString toText(const VbValue& value); // for &: Null and Empty as ""
// A string that reads as a number; the number through result.
bool parseNumber(const VbString& text, double& result);
std::string typeName(const VbValue& value);
int varType(const VbValue& value);
VbString formatDouble(double value);
VbString formatDate(double days);

// Banker's rounding to whole numbers.
double roundEven(double value);

} // namespace gw::vbscript
