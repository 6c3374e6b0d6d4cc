// Lookups and comparisons on the static types of the dialect.

#include "tavric/internal/types.h"

#include <cctype>
#include <cfloat>
#include <cmath>

namespace tavric {

// Folds the case of the stored field name but not of the argument, so callers must pass lowerName
// already in lower case: "count" finds a field Count, while "Count" finds nothing. Returns the
// position of the first match, or -1.
int Type::fieldIndex(const std::string& lowerName) const
{
    for (size_t i = 0; i < fields.size(); ++i) {
        const auto& n = fields[i].name;
        if (n.size() != lowerName.size()) continue;
        bool same = true;
        // The cast keeps bytes above 127 from reaching tolower as negative numbers, for which its
        // behaviour is undefined.
        for (size_t k = 0; k < n.size() && same; ++k) same = std::tolower(static_cast<unsigned char>(n[k])) == lowerName[k];
        if (same) return static_cast<int>(i);
    }
    return -1;
}

// Value has no destructor, so a heap object held by a default value has to be released by hand.
TypeTable::~TypeTable()
{
    for (auto& t : owned_) t->defaultValue.release();
}

// The table owns the type. The returned pointer stays valid while owned_ grows, because the vector
// moves the unique_ptrs and not the types themselves. The default value is not computed until
// finish is called.
Type* TypeTable::make(TK kind, std::string name)
{
    owned_.push_back(std::make_unique<Type>());
    Type* t = owned_.back().get();
    t->kind = kind;
    t->name = std::move(name);
    return t;
}

TypeTable::TypeTable()
{
    auto intType = [&](const char* n, int bits, bool sign, int64_t lo, int64_t hi) {
        Type* t = make(TK::Integer, n);
        t->bits = bits;
        t->isSigned = sign;
        t->low = lo;
        t->high = hi;
        finish(t);
        return t;
    };
    integer = intType("Integer", 32, true, INT32_MIN, INT32_MAX);
    cardinal = intType("Cardinal", 32, false, 0, UINT32_MAX);
    longword = cardinal;
    int64 = intType("Int64", 64, true, INT64_MIN, INT64_MAX);
    // The bounds are signed 64-bit numbers, so the upper half of the UInt64 range cannot be given
    // here.
    uint64 = intType("UInt64", 64, false, 0, INT64_MAX);
    byte = intType("Byte", 8, false, 0, 255);
    shortint = intType("ShortInt", 8, true, -128, 127);
    word = intType("Word", 16, false, 0, 65535);
    smallint = intType("SmallInt", 16, true, -32768, 32767);
    Type* b = make(TK::Boolean, "Boolean");
    b->low = 0; b->high = 1; finish(b); boolean = b;
    Type* c = make(TK::Char, "Char");
    c->low = 0; c->high = 255; finish(c); chr = c;
    auto fl = [&](const char* n, FloatKind k) { Type* t = make(TK::Float, n); t->floatKind = k; finish(t); return t; };
    single = fl("Single", FloatKind::Single);
    dbl = fl("Double", FloatKind::Double);
    extended = fl("Extended", FloatKind::Extended);
    currency = fl("Currency", FloatKind::Currency);
    Type* s = make(TK::String, "string"); finish(s); string = s;
    Type* v = make(TK::Variant, "Variant"); finish(v); variant = v;
    Type* n = make(TK::Nil, "nil"); finish(n); nil = n;
    Type* vd = make(TK::Void, "void"); voidT = vd;
    // Needs variant, which must therefore be made further up.
    Type* oa = make(TK::OpenArray, "array of const"); oa->elem = variant; finish(oa); openArrayOfConst = oa;
}

// Call this once the bounds, element type and fields are set and the component types are finished,
// since their default values are copied here. An earlier default is released first, so a second
// call does not leak it.
void TypeTable::finish(Type* t)
{
    Value& d = t->defaultValue;
    d.release();
    switch (t->kind) {
    case TK::Integer: case TK::Boolean: case TK::Char: case TK::Enum:
        d = Value::ofInt(0, t->kind == TK::Boolean ? Sub::Bool : t->kind == TK::Char ? Sub::Char : Sub::None);
        // A Char or enumeration whose range starts above zero begins at its low bound, for example
        // 3 for a low of 3. Integers begin at 0 whatever their range.
        if (t->kind != TK::Integer && t->low > 0) d.i = t->low;
        break;
    case TK::Float: d = Value::ofFloat(0.0); break;
    case TK::String: d.kind = VK::Str; d.h = nullptr; break;
    case TK::DynArray: case TK::OpenArray: d.kind = VK::Agg; d.h = nullptr; break;
    case TK::Set: d = Value::ofHeap(VK::Set, new SetObj); break;
    case TK::Class: d.kind = VK::Obj; d.h = nullptr; break;
    case TK::StaticArray: {
        auto* a = new AggObj;
        int64_t n = t->count();
        a->elems.resize(static_cast<size_t>(n));
        // The elements share the heap object of the element default: for three records its count
        // goes from 1 to 4. The first write to an element splits it off through uniqueAgg in the
        // VM.
        for (auto& e : a->elems) e = copyOf(t->elem->defaultValue);
        d = Value::ofHeap(VK::Agg, a);
        break;
    }
    case TK::Record: {
        auto* a = new AggObj;
        a->elems.resize(t->fields.size());
        for (size_t k = 0; k < t->fields.size(); ++k) a->elems[k] = copyOf(t->fields[k].type->defaultValue);
        d = Value::ofHeap(VK::Agg, a);
        break;
    }
    default: break;
    }
}

// Anonymous types are spelled out recursively, as in "array[1..3] of Integer". A missing element
// type shows as "?", so the empty set constructor reads "set of ?".
std::string typeName(TypeRef t)
{
    if (!t) return "?";
    if (!t->name.empty()) return t->name;
    switch (t->kind) {
    case TK::StaticArray: return "array[" + std::to_string(t->low) + ".." + std::to_string(t->high) + "] of " + typeName(t->elem);
    case TK::DynArray: return "array of " + typeName(t->elem);
    case TK::OpenArray: return "array of " + typeName(t->elem);
    case TK::Set: return "set of " + typeName(t->elem);
    case TK::Record: return "record";
    case TK::Enum: return "enumeration";
    case TK::Integer: return "Integer";
    default: return "?";
    }
}

// This is looser than identity: Byte and Int64 count as the same, as do Single and Double. Static
// arrays, records, enumerations and classes match only when both pointers are equal.
bool sameType(TypeRef a, TypeRef b)
{
    if (a == b) return true;
    if (!a || !b || a->kind != b->kind) return false;
    switch (a->kind) {
    case TK::Integer: case TK::Boolean: case TK::Char: case TK::String: case TK::Variant: return true;
    case TK::Float: return true;
    case TK::DynArray: case TK::OpenArray: return sameType(a->elem, b->elem);
    case TK::Set:
        // The empty set constructor [] has no element type and goes with every set.
        if (!a->elem || !b->elem) return true;
        return sameType(a->elem, b->elem) || (a->elem->kind == b->elem->kind && a->elem->kind != TK::Enum);
    default: return false;
    }
}

// Keeps the low bits and extends them again by the sign of the type: 300 becomes 44 as a Byte, and
// 200 becomes -56 as a ShortInt.
int64_t wrapInt(int64_t v, TypeRef t)
{
    switch (t->bits) {
    case 8: return t->isSigned ? int64_t(int8_t(v)) : int64_t(uint8_t(v));
    case 16: return t->isSigned ? int64_t(int16_t(v)) : int64_t(uint16_t(v));
    case 32: return t->isSigned ? int64_t(int32_t(v)) : int64_t(uint32_t(v));
    default: return v;
    }
}

namespace {
void storageRange(TypeRef t, int64_t& lo, int64_t& hi)
{
    // Must come first, since the shifts below would overflow at 64 bits. Signed and unsigned types
    // get the same range because a cell carries an int64_t.
    if (t->bits >= 64) {
        lo = INT64_MIN;
        hi = INT64_MAX;
    } else if (t->isSigned) {
        lo = -(int64_t(1) << (t->bits - 1));
        hi = (int64_t(1) << (t->bits - 1)) - 1;
    } else {
        lo = 0;
        hi = (int64_t(1) << t->bits) - 1;
    }
}
}  // namespace

// Compares widths and signs, not declared bounds: Byte fits SmallInt, but ShortInt does not fit
// Cardinal because of its negative half.
bool storageFits(TypeRef from, TypeRef to)
{
    int64_t fl, fh, tl, th;
    storageRange(from, fl, fh);
    storageRange(to, tl, th);
    return fl >= tl && fh <= th;
}

bool storageHolds(TypeRef t, int64_t v)
{
    int64_t lo, hi;
    storageRange(t, lo, hi);
    return v >= lo && v <= hi;
}

// Converting a double outside the range of float is undefined in C++, so large values and
// infinities are settled by hand before the cast.
double roundToSingle(double v)
{
    if (std::isnan(v)) return v;
    double a = std::fabs(v);
    if (a > FLT_MAX) {
        // Within half a unit of the last place above FLT_MAX the value rounds down to it.
        double r = a < static_cast<double>(FLT_MAX) + std::ldexp(1.0, 103) ? static_cast<double>(FLT_MAX) : HUGE_VAL;
        return std::copysign(r, v);
    }
    return static_cast<double>(static_cast<float>(v));
}

}  // namespace tavric
