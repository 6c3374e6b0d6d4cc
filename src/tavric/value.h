#pragma once
// The VM's value cell: 16 bytes, a payload and a kind. Strings, arrays, records,
// sets and host objects live on the heap with an intrusive reference count, so
// that copying a cell is a retain and value semantics come from copy-on-write.

#include <cstdint>
#include <string>
#include <vector>

namespace tavric {

struct HeapObj {
    int32_t rc = 1;
    virtual ~HeapObj() = default;
};

enum class VK : uint8_t {
    Empty,    // unassigned variant, nil dynamic array / string / object
    Int,      // every ordinal: integers, Boolean, Char, enumerations
    Float,
    Str,      // h: StrObj (nullptr for '')
    Agg,      // h: AggObj (records, static and dynamic arrays; nullptr = nil array)
    Set,      // h: SetObj
    Obj,      // h: HostObject (nullptr = nil)
    // References, as var parameters, with statements and element selectors hold them.
    // A reference that may be written through names its element by a path from a
    // variable's cell and is resolved at each use, so that copy-on-write unshares the
    // aggregates of that variable and never splits the variable from its references.
    RefSlot,  // p: a variable cell (a local or a global)
    RefIdx,   // p: a variable cell holding an aggregate, aux: element index (one step from the variable)
    RefPath,  // h: RefPathObj, a reference one element further than another reference
    RefElem,  // h: AggObj kept alive by the reference, aux: element index; only read through, at once
};

// Variant sub-tag for ordinals so that a Variant holding True prints as a Boolean.
enum class Sub : uint8_t { None, Bool, Char };

struct Value;

struct StrObj final : HeapObj {
    std::string s;
};

struct AggObj final : HeapObj {
    std::vector<Value> elems;
    bool dynamic = false;   // a dynamic array: shared by reference, never copied on write
    ~AggObj() override;
    AggObj* clone() const;  // shallow copy with retained elements
};

struct SetObj final : HeapObj {
    uint64_t bits[4] = {0, 0, 0, 0};
    bool has(int64_t v) const { return v >= 0 && v < 256 && (bits[v >> 6] >> (v & 63)) & 1; }
    void add(int64_t v) { if (v >= 0 && v < 256) bits[v >> 6] |= uint64_t(1) << (v & 63); }
};

struct Value {
    union {
        int64_t i;
        double f;
        HeapObj* h;
        Value* p;
    };
    int32_t aux = 0;
    VK kind = VK::Empty;
    Sub sub = Sub::None;

    Value() : i(0) {}
    static Value ofInt(int64_t v, Sub s = Sub::None) { Value r; r.kind = VK::Int; r.i = v; r.sub = s; return r; }
    static Value ofFloat(double v) { Value r; r.kind = VK::Float; r.f = v; return r; }
    static Value ofHeap(VK k, HeapObj* o) { Value r; r.kind = k; r.h = o; return r; }  // takes the reference
    static Value ofString(std::string s);

    bool managed() const { return kind >= VK::Str && kind != VK::RefSlot && kind != VK::RefIdx && h != nullptr; }
    void retain() const { if (managed()) ++h->rc; }
    void release() { if (managed() && --h->rc == 0) delete h; kind = VK::Empty; i = 0; }

    bool isRef() const { return kind >= VK::RefSlot; }

    const std::string& str() const;  // valid for VK::Str
    AggObj* agg() const { return static_cast<AggObj*>(h); }
    SetObj* set() const { return static_cast<SetObj*>(h); }
};

inline const std::string& emptyString() { static const std::string e; return e; }
inline const std::string& Value::str() const { return (kind == VK::Str && h) ? static_cast<StrObj*>(h)->s : emptyString(); }
inline Value Value::ofString(std::string s)
{
    if (s.empty()) { Value r; r.kind = VK::Str; r.h = nullptr; return r; }
    auto* o = new StrObj;
    o->s = std::move(s);
    return ofHeap(VK::Str, o);
}

// See VK::RefPath.
struct RefPathObj final : HeapObj {
    Value base;     // a reference (retained) to the aggregate
    int64_t index = 0;
    ~RefPathObj() override;
};

inline AggObj::~AggObj() { for (auto& e : elems) e.release(); }
inline RefPathObj::~RefPathObj() { base.release(); }
inline AggObj* AggObj::clone() const
{
    auto* c = new AggObj;
    c->dynamic = dynamic;
    c->elems = elems;
    for (auto& e : c->elems) e.retain();
    return c;
}

// dst := src with reference counting.
inline void assign(Value& dst, const Value& src)
{
    src.retain();
    dst.release();
    dst = src;
}

// Releases its value unless taken: keeps values safe while code that can throw runs.
struct ValueHolder {
    Value v;
    explicit ValueHolder(Value value = Value()) : v(value) {}
    ~ValueHolder() { v.release(); }
    ValueHolder(const ValueHolder&) = delete;
    ValueHolder& operator=(const ValueHolder&) = delete;
    Value take() { Value r = v; v = Value(); return r; }
};

// An owned copy (retained).
inline Value copyOf(const Value& v) { v.retain(); return v; }

}  // namespace tavric
