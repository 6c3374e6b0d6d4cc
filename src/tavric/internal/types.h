#pragma once
// Static types of the dialect. The compiler resolves every expression to one of
// these so that the VM never has to look at a type at run time.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tavric/value.h"

namespace tavric {

struct HostClass;

enum class TK : uint8_t {
    Integer,   // every integer type; see bits / isSigned
    Boolean,
    Char,
    Enum,
    Float,     // see floatKind
    String,
    StaticArray,
    DynArray,
    OpenArray, // parameter only
    Record,
    Set,
    Variant,
    Class,
    Nil,       // type of the literal nil
    Void,
};

enum class FloatKind : uint8_t { Single, Double, Extended, Currency };

struct Type;
using TypeRef = const Type*;

struct Field {
    std::string name;  // as declared
    TypeRef type;
};

struct Type {
    TK kind = TK::Void;
    std::string name;
    // Ordinals: the value range (subranges keep their base kind).
    int64_t low = 0, high = 0;
    int bits = 64;          // integers: storage width
    bool isSigned = true;
    FloatKind floatKind = FloatKind::Double;
    TypeRef elem = nullptr;            // arrays, sets: element type; static array index type in indexType
    TypeRef indexType = nullptr;
    std::vector<Field> fields;         // records
    std::vector<std::string> enumNames;
    const HostClass* cls = nullptr;
    int enumTable = -1;              // enumerations: index of the printed names in the program
    Value defaultValue;                // template the VM copies to initialise a variable

    bool isOrdinal() const { return kind == TK::Integer || kind == TK::Boolean || kind == TK::Char || kind == TK::Enum; }
    bool isNumeric() const { return kind == TK::Integer || kind == TK::Float; }
    bool isManaged() const { return !(isOrdinal() || kind == TK::Float); }
    int64_t count() const { return high - low + 1; }
    int fieldIndex(const std::string& lowerName) const;
};

// Owns all types of one compilation and holds the predefined ones.
class TypeTable {
public:
    TypeTable();
    ~TypeTable();
    Type* make(TK kind, std::string name = {});
    TypeRef integer, cardinal, int64, byte, shortint, word, smallint, longword, uint64;
    TypeRef boolean, chr, single, dbl, extended, currency, string, variant, nil, voidT;
    TypeRef openArrayOfConst;
    // Fills defaultValue of a finished type (records, static arrays build their templates).
    void finish(Type* t);
private:
    std::vector<std::unique_ptr<Type>> owned_;
};

std::string typeName(TypeRef t);
bool sameType(TypeRef a, TypeRef b);
int64_t wrapInt(int64_t v, TypeRef t);  // truncate to the storage width of an integer type
// Whether every value an integer variable of type `from` can hold (its storage width, not
// only its declared range) is a value of `to`'s storage, so that no wrapping is needed.
bool storageFits(TypeRef from, TypeRef to);
bool storageHolds(TypeRef t, int64_t v);
// A Double rounded to Single as the processor rounds it: beyond Single's range it becomes
// infinite (a plain C++ conversion of such a value is undefined).
double roundToSingle(double v);

}  // namespace tavric
