// Run-time side of the built-in routines.

#include "tavric/internal/builtins.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <sys/stat.h>
#include <thread>

#include "tavric/internal/format.h"
#include "tavric/internal/variant_ops.h"
#include "tavric/internal/vm.h"

namespace tavric {

namespace {

std::string upper(std::string s)
{
    // toupper() is undefined for negative values other than EOF, so a byte from 128 up has to pass
    // through unsigned char.
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
// One byte in gives one byte out, so positions found in the lowered text also fit the original;
// StringReplace relies on that.
std::string lower(std::string s)
{
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
// The unsigned comparison keeps bytes from 128 up, such as those of accented letters, from
// counting as blank. Tabs, line ends and other control characters do count.
bool blank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// Cuts toward zero when truncate is set, else rounds in the current mode, by default 2.5 to 2 and
// 3.5 to 4. The range test is a negated "inside" because comparisons with NaN are false; written
// as "outside" it would let NaN through to an undefined cast.
int64_t checkedRound(double v, bool truncate)
{
    // Int64 holds [-2^63, 2^63); anything else (and NaN) has no integer value.
    if (!(v >= -9.2233720368547758e18 && v < 9.2233720368547758e18)) throw ScriptError(ErrorKind::InvalidOp, "Invalid floating point operation");
    return truncate ? static_cast<int64_t>(v) : static_cast<int64_t>(std::nearbyint(v));  // ties to even
}

// The variable a var argument of a built-in names, for writing.
Value* targetOf(Value& ref) { return resolveRef(ref, true); }

// Gives back the string object of v, ready to be changed in place. A string with one holder is
// returned as it is, a shared one is copied first, and a null string or another kind of value is
// replaced by a new empty string. Changing the text without this would change it for each variable
// that shares it.
StrObj* uniqueStr(Value& v)
{
    if (v.kind != VK::Str || !v.h) {
        v.release();
        auto* o = new StrObj;
        v = Value::ofHeap(VK::Str, o);
        return o;
    }
    if (v.h->rc > 1) {
        auto* o = new StrObj;
        o->s = v.str();
        // The count was above 1, so it cannot reach zero here and the other holders keep the old
        // object.
        --v.h->rc;
        v.h = o;
    }
    return static_cast<StrObj*>(v.h);
}

// Resizes the dynamic array in `slot` to `n` elements filled with `fill`, keeping a shared array intact.
void resizeArray(Vm& vm, Value& slot, const int64_t* dims, int ndims, const Value& fill)
{
    // dims runs from the outermost dimension inwards; each level uses its first entry and hands
    // the rest down.
    int64_t n = dims[0];
    vm.checkLength(n, false);
    // Length 0 is stored as a null handle, not as an object without elements, so code that reads
    // an array has to test h first.
    if (n == 0) {
        slot.release();
        slot.kind = VK::Agg;
        slot.h = nullptr;
        return;
    }
    AggObj* a;
    if (slot.kind == VK::Agg && slot.h) {
        a = slot.agg();
        // The other holders keep the old object with its old length; the slot goes on with a
        // clone.
        if (a->rc > 1) {
            AggObj* c = a->clone();
            --a->rc;
            slot.h = c;
            a = c;
        }
    } else {
        slot.release();
        a = new AggObj;
        a->dynamic = true;
        slot = Value::ofHeap(VK::Agg, a);
    }
    size_t old = a->elems.size();
    if (static_cast<size_t>(n) < old) {
        // Elements past the new end give up their heap values before their slots disappear.
        for (size_t k = static_cast<size_t>(n); k < old; ++k) a->elems[k].release();
        a->elems.resize(static_cast<size_t>(n));
    } else {
        a->elems.resize(static_cast<size_t>(n));
        for (size_t k = old; k < static_cast<size_t>(n); ++k) {
            // With dimensions left, a new element starts as a null array and the recursion below
            // sizes it; fill is used at the innermost level only.
            if (ndims > 1) {
                a->elems[k].kind = VK::Agg;
                a->elems[k].h = nullptr;
            } else {
                a->elems[k] = copyOf(fill);
            }
        }
    }
    if (ndims > 1) {
        // Old rows are resized along with new ones: going from 2 by 2 to 3 by 4 leaves three rows
        // of four, and the first two keep their first two elements.
        for (auto& e : a->elems) resizeArray(vm, e, dims + 1, ndims - 1, fill);
    }
}

}  // namespace

// Functions write r; procedures such as SetLength, Delete and Insert leave it as it came. Where an
// operand is optional, n tells whether it was given.
void callBuiltin(Vm& vm, Bi b, Value* a, int n, Value& r)
{
    auto S = [&](int i) -> const std::string& { return a[i].str(); };
    auto I = [&](int i) { return a[i].i; };
    auto F = [&](int i) { return a[i].kind == VK::Int ? static_cast<double>(a[i].i) : a[i].f; };
    switch (b) {
    case Bi::Length: r = Value::ofInt(static_cast<int64_t>(S(0).size())); return;
    // A null handle is an empty array and has length 0.
    case Bi::LengthArr: r = Value::ofInt((a[0].kind == VK::Agg && a[0].h) ? static_cast<int64_t>(a[0].agg()->elems.size()) : 0); return;
    case Bi::SetLength: {
        Value* t = targetOf(a[0]);
        int64_t len = I(1);
        vm.checkLength(len, true);
        // An empty string becomes a null handle, like an empty array; other lengths keep the front
        // of the text and fill new places with spaces.
        if (len == 0) {
            t->release();
            t->kind = VK::Str;
            t->h = nullptr;
            return;
        }
        uniqueStr(*t)->s.resize(static_cast<size_t>(len), ' ');
        return;
    }
    case Bi::SetLengthArr: {
        Value* t = targetOf(a[0]);
        // The variable comes first, the fill value last and the lengths between them: two
        // dimensions arrive as n = 4, which leaves ndims = 2.
        int ndims = n - 2;
        std::vector<int64_t> dims(static_cast<size_t>(ndims));
        int64_t total = 1;
        for (int k = 0; k < ndims; ++k) {
            dims[static_cast<size_t>(k)] = std::max<int64_t>(I(1 + k), 0);
            if (I(1 + k) < 0) throw ScriptError(ErrorKind::Range, "Range check error");
            // The running product limits the whole block, not just each dimension. A length of 0
            // counts as 1, so the lengths after it are still limited: 3, 0, 5 are checked as 3, 3
            // and 15.
            total *= std::max<int64_t>(dims[static_cast<size_t>(k)], 1);
            vm.checkLength(total, false);
        }
        resizeArray(vm, *t, dims.data(), ndims, a[n - 1]);
        return;
    }
    case Bi::Copy: {
        const std::string& s = S(0);
        int64_t index = I(1);
        int64_t count = n > 2 ? I(2) : INT64_MAX;
        // An index below 1 moves to 1 without shortening the count, so Copy('abc', -1, 2) gives
        // 'ab'. The next test returns an empty string for a start past the end, where substr()
        // would throw.
        if (index < 1) index = 1;
        if (index > static_cast<int64_t>(s.size()) || count <= 0) { r = Value::ofString(""); return; }
        r = Value::ofString(s.substr(static_cast<size_t>(index - 1), static_cast<size_t>(std::min<int64_t>(count, static_cast<int64_t>(s.size())))));
        return;
    }
    case Bi::CopyArr: {
        auto* res = new AggObj;
        res->dynamic = true;
        // The result is set before the source is looked at, so a null source gives an empty array.
        r = Value::ofHeap(VK::Agg, res);
        if (a[0].kind != VK::Agg || !a[0].h) return;
        const auto& src = a[0].agg()->elems;
        int64_t start = n > 1 ? std::max<int64_t>(I(1), 0) : 0;
        int64_t count = n > 2 ? I(2) : INT64_MAX;
        // Comparing k - start with count avoids start + count, which would overflow when a missing
        // count stands as INT64_MAX.
        for (int64_t k = start; k < static_cast<int64_t>(src.size()) && k - start < count; ++k) res->elems.push_back(copyOf(src[static_cast<size_t>(k)]));
        return;
    }
    case Bi::Delete: {
        Value* t = targetOf(a[0]);
        int64_t index = I(1), count = I(2);
        int64_t len = static_cast<int64_t>(t->str().size());
        // A start outside the string or a count below 1 leaves the variable alone and makes no
        // copy. Otherwise the count is cut to what is left: deleting 10 from position 5 of
        // 'abcdef' removes len - index + 1 = 2 characters.
        if (index < 1 || index > len || count <= 0) return;
        uniqueStr(*t)->s.erase(static_cast<size_t>(index - 1), static_cast<size_t>(std::min(count, len - index + 1)));
        return;
    }
    case Bi::Insert: {
        // Held as a copy because the source can share its text with the target, as when a string
        // is inserted into itself.
        const std::string src = S(0);
        Value* t = targetOf(a[1]);
        int64_t index = I(2);
        int64_t len = static_cast<int64_t>(t->str().size());
        vm.checkLength(len + static_cast<int64_t>(src.size()), true);
        if (src.empty()) return;
        // An index outside the text goes to the nearer end: with 3 characters, 0 becomes 1 and
        // inserts in front, 9 becomes 4 and appends.
        index = std::clamp<int64_t>(index, 1, len + 1);
        uniqueStr(*t)->s.insert(static_cast<size_t>(index - 1), src);
        return;
    }
    case Bi::Pos: {
        const std::string& sub = S(0);
        // find() would report an empty text at offset 0, which would come out as position 1; here
        // it counts as not found and gives 0.
        size_t p = sub.empty() ? std::string::npos : S(1).find(sub);
        r = Value::ofInt(p == std::string::npos ? 0 : static_cast<int64_t>(p) + 1);
        return;
    }
    case Bi::IntToStr: r = Value::ofString(std::to_string(I(0))); return;
    case Bi::StrToInt: {
        int64_t v;
        // StrToInt returns an Integer: an Int64 text wraps to 32 bits, as in Free Pascal.
        if (parsePascalInteger(S(0), v) != 0) throw ScriptError(ErrorKind::Convert, "\"" + S(0) + "\" is an invalid integer");
        // Going through uint32_t keeps the low 32 bits: 4294967295 becomes -1.
        r = Value::ofInt(static_cast<int32_t>(static_cast<uint32_t>(v)));
        return;
    }
    case Bi::StrToIntDef: {
        int64_t v;
        // The wrap to 32 bits applies to a parsed number only; the default in I(1) comes back in
        // full.
        r = Value::ofInt(parsePascalInteger(S(0), v) == 0 ? static_cast<int32_t>(static_cast<uint32_t>(v)) : I(1));
        return;
    }
    case Bi::FloatToStr: r = Value::ofString(floatToStr(F(0))); return;
    case Bi::StrToFloat: {
        double d;
        if (!parseFloat(S(0), d)) throw ScriptError(ErrorKind::Convert, "\"" + S(0) + "\" is an invalid float");
        r = Value::ofFloat(d);
        return;
    }
    case Bi::StrToFloatDef: {
        double d;
        r = Value::ofFloat(parseFloat(S(0), d) ? d : F(1));
        return;
    }
    case Bi::IntToHex: {
        // All the hex digits of the value's two's complement (the compiler masks a 32-bit
        // argument to 32 bits), at least `digits` of them, as Free Pascal's IntToHex.
        uint64_t v = static_cast<uint64_t>(I(0));
        int64_t digits = std::max<int64_t>(I(1), 0);
        vm.checkLength(digits, true);
        std::string hex;
        // The loop body runs once even for 0, which gives "0". As v is unsigned, shifts bring in
        // zeros and a negative argument ends too. 255 with 4 digits gives "FF", then "00FF".
        do {
            hex.insert(hex.begin(), "0123456789ABCDEF"[v & 15]);
            v >>= 4;
        } while (v);
        if (static_cast<int64_t>(hex.size()) < digits) hex.insert(0, static_cast<size_t>(digits) - hex.size(), '0');
        r = Value::ofString(std::move(hex));
        return;
    }
    case Bi::UpperCase: case Bi::AnsiUpperCase: r = Value::ofString(upper(S(0))); return;
    case Bi::LowerCase: case Bi::AnsiLowerCase: r = Value::ofString(lower(S(0))); return;
    case Bi::Trim: case Bi::TrimLeft: case Bi::TrimRight: {
        const std::string& s = S(0);
        size_t x = 0, y = s.size();
        // TrimLeft and TrimRight each skip one of the two loops. The second stops at x, so a text
        // of blanks ends as an empty string.
        if (b != Bi::TrimRight) while (x < y && blank(s[x])) ++x;
        if (b != Bi::TrimLeft) while (y > x && blank(s[y - 1])) --y;
        r = Value::ofString(s.substr(x, y - x));
        return;
    }
    case Bi::QuotedStr: {
        std::string out = "'";
        // Quotes inside the text are doubled: it's becomes 'it''s'.
        for (char c : S(0)) { out += c; if (c == '\'') out += c; }
        r = Value::ofString(out + "'");
        return;
    }
    case Bi::StringOfChar: {
        int64_t count = std::max<int64_t>(I(1), 0);
        vm.checkLength(count, true);
        r = Value::ofString(std::string(static_cast<size_t>(count), static_cast<char>(I(0))));
        return;
    }
    case Bi::Format: {
        std::vector<Value> args;
        // A null argument array leaves args empty, so the format text is still processed.
        if (a[1].kind == VK::Agg && a[1].h) args = a[1].agg()->elems;
        r = Value::ofString(pascalFormat(S(0), args));
        return;
    }
    // The lowest Int64 has no positive counterpart and negating it directly would be undefined;
    // unsigned arithmetic gives the same value back.
    case Bi::Abs: r = Value::ofInt(I(0) < 0 ? static_cast<int64_t>(0 - static_cast<uint64_t>(I(0))) : I(0)); return;
    case Bi::AbsF: r = Value::ofFloat(std::fabs(F(0))); return;
    case Bi::Sqrt:
        // NaN is not below 0, so it passes and comes out as NaN.
        if (F(0) < 0) throw ScriptError(ErrorKind::InvalidOp, "Invalid floating point operation");
        r = Value::ofFloat(std::sqrt(F(0)));
        return;
    case Bi::Sin: r = Value::ofFloat(std::sin(F(0))); return;
    case Bi::Cos: r = Value::ofFloat(std::cos(F(0))); return;
    case Bi::Tan: r = Value::ofFloat(std::tan(F(0))); return;
    case Bi::ArcTan: r = Value::ofFloat(std::atan(F(0))); return;
    case Bi::Exp: r = Value::ofFloat(std::exp(F(0))); return;
    case Bi::Ln:
        // Zero is refused as well, where std::log() would give minus infinity.
        if (F(0) <= 0) throw ScriptError(ErrorKind::InvalidOp, "Invalid floating point operation");
        r = Value::ofFloat(std::log(F(0)));
        return;
    // The fraction keeps the sign, because trunc() cuts toward zero: -2.75 gives -0.75, and Int
    // gives -2.
    case Bi::Frac: r = Value::ofFloat(F(0) - std::trunc(F(0))); return;
    case Bi::Int: r = Value::ofFloat(std::trunc(F(0))); return;
    case Bi::Power: r = Value::ofFloat(std::pow(F(0), F(1))); return;
    case Bi::IntPower: r = Value::ofFloat(std::pow(F(0), static_cast<double>(I(1)))); return;
    case Bi::Round: r = Value::ofInt(checkedRound(F(0), false)); return;
    case Bi::Trunc: r = Value::ofInt(checkedRound(F(0), true)); return;
    // Math's Ceil and Floor return an Integer: the Int64 value wraps to 32 bits as in Free Pascal.
    case Bi::Ceil: r = Value::ofInt(static_cast<int32_t>(static_cast<uint32_t>(checkedRound(std::ceil(F(0)), true)))); return;
    case Bi::Floor: r = Value::ofInt(static_cast<int32_t>(static_cast<uint32_t>(checkedRound(std::floor(F(0)), true)))); return;
    // The lowest bit also answers for negative numbers, where -3 % 2 would be -1.
    case Bi::Odd: r = Value::ofInt(I(0) & 1, Sub::Bool); return;
    case Bi::Pi: r = Value::ofFloat(3.14159265358979323846); return;
    case Bi::Now: r = Value::ofFloat(nowDateTime()); return;
    // In a date and time value the whole part is the day and the fraction the time of day, so Date
    // drops the fraction and Time keeps it.
    case Bi::Date: r = Value::ofFloat(std::floor(nowDateTime())); return;
    case Bi::Time: { double t = nowDateTime(); r = Value::ofFloat(t - std::floor(t)); return; }
    case Bi::FormatDateTime: r = Value::ofString(formatDateTime(S(0), F(1))); return;
    case Bi::DateToStr: r = Value::ofString(formatDateTime("yyyy-mm-dd", F(0))); return;
    case Bi::TimeToStr: r = Value::ofString(formatDateTime("hh:nn:ss", F(0))); return;
    // Clamping comes before the cast to int, which could turn a huge number into a valid one. The
    // limits reach one step past the valid months and days, so month 40 arrives as 13 and stays
    // wrong.
    case Bi::EncodeDate: r = Value::ofFloat(encodeDate(static_cast<int>(std::clamp<int64_t>(I(0), 0, 10000)), static_cast<int>(std::clamp<int64_t>(I(1), 0, 13)), static_cast<int>(std::clamp<int64_t>(I(2), 0, 32)))); return;
    // Adding 7 and taking the remainder again keeps days before 0 in range: day 0 gives (-1 + 7) %
    // 7 + 1 = 7 and day 1 gives 1. Values that are not finite or are too large give 1.
    case Bi::DayOfWeek: { double d = F(0); r = Value::ofInt(std::isfinite(d) && std::fabs(d) < 3e6 ? ((static_cast<int64_t>(std::floor(d)) - 1) % 7 + 7) % 7 + 1 : 1); return; }
    case Bi::Sleep: {
        // At most one day. The wait goes in slices of 5 milliseconds, so a request to stop the
        // script ends it soon, and the steady clock keeps changes of the system time out of it.
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::clamp<int64_t>(I(0), 0, 86400000));
        while (std::chrono::steady_clock::now() < until && !vm.stopRequested()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return;
    }
    case Bi::GetExceptionMessage: r = Value::ofString(vm.exceptionMessage()); return;
    case Bi::ExceptionRecord: {
        auto* rec = new AggObj;
        // The order is the record's layout: the message is element 0, the class name element 1.
        rec->elems.push_back(Value::ofString(vm.exceptionMessage()));
        rec->elems.push_back(Value::ofString(vm.exceptionClass()));
        r = Value::ofHeap(VK::Agg, rec);
        return;
    }
    case Bi::ExceptionIs: {
        // `on E: T do` matches when the exception is a T; a small part of the SysUtils hierarchy.
        std::string want = lower(S(0)), have = lower(vm.exceptionClass());
        // Both names are in lower case by now, so case does not matter. "exception" matches all
        // classes, and a class missing from the lists below matches only that and its own name;
        // "edivbyzero" is also caught as "einterror" and "eexternal".
        bool is = want == "exception" || want == have ||
                  (want == "einterror" && (have == "edivbyzero" || have == "erangeerror" || have == "eintoverflow")) ||
                  (want == "ematherror" && (have == "einvalidop" || have == "ezerodivide" || have == "eoverflow")) ||
                  ((want == "estreamerror" || want == "efilestreamerror") && (have == "efopenerror" || have == "efcreateerror")) ||
                  (want == "eexternal" && (have == "eaccessviolation" || have == "edivbyzero" || have == "einvalidop" || have == "erangeerror" || have == "estackoverflow"));
        r = Value::ofInt(is, Sub::Bool);
        return;
    }
    // compare() promises only the sign of its result, so it is reduced to -1, 0 or 1.
    case Bi::CompareStr: { int c = S(0).compare(S(1)); r = Value::ofInt(c < 0 ? -1 : c > 0 ? 1 : 0); return; }
    case Bi::CompareText: { int c = lower(S(0)).compare(lower(S(1))); r = Value::ofInt(c < 0 ? -1 : c > 0 ? 1 : 0); return; }
    case Bi::SameText: r = Value::ofInt(lower(S(0)) == lower(S(1)), Sub::Bool); return;
    case Bi::BoolToStr: r = Value::ofString(n > 1 && I(1) ? (I(0) ? "True" : "False") : (I(0) ? "-1" : "0")); return;
    case Bi::StrToBool: {
        std::string s = lower(S(0));
        int64_t v;
        // The words are tried first, in upper or lower case; after that a number counts, and each
        // one but 0 is true.
        if (s == "true") r = Value::ofInt(1, Sub::Bool);
        else if (s == "false") r = Value::ofInt(0, Sub::Bool);
        else if (parseInteger(s, v)) r = Value::ofInt(v != 0, Sub::Bool);
        else throw ScriptError(ErrorKind::Convert, "\"" + S(0) + "\" is not a valid boolean.");
        return;
    }
    // The mask keeps the argument within 0 to 255, the range toupper() is defined for.
    case Bi::UpCase: r = Value::ofInt(std::toupper(static_cast<int>(I(0) & 255)), Sub::Char); return;
    case Bi::LowCase: r = Value::ofInt(std::tolower(static_cast<int>(I(0) & 255)), Sub::Char); return;
    case Bi::ExtractFileName: { const std::string& s = S(0); size_t p = s.find_last_of("/\\:"); r = Value::ofString(p == std::string::npos ? s : s.substr(p + 1)); return; }
    // The separator stays with the path, so path and file name join to the whole again: 'a/b.txt'
    // splits into 'a/' and 'b.txt'.
    case Bi::ExtractFilePath: { const std::string& s = S(0); size_t p = s.find_last_of("/\\:"); r = Value::ofString(p == std::string::npos ? "" : s.substr(0, p + 1)); return; }
    case Bi::ExtractFileExt: {
        const std::string& s = S(0);
        // Separators are searched along with the dot, so a dot in a folder name is not taken for
        // an extension: in 'dir.d/name' the last hit is the slash and the result is empty.
        size_t p = s.find_last_of("./\\:");
        r = Value::ofString(p != std::string::npos && s[p] == '.' ? s.substr(p) : "");
        return;
    }
    // stat() follows symbolic links, so a link to a file counts; a folder does not.
    case Bi::FileExists: { struct stat st{}; r = Value::ofInt(::stat(S(0).c_str(), &st) == 0 && S_ISREG(st.st_mode), Sub::Bool); return; }
    case Bi::StringReplace: {
        std::string s = S(0);
        const std::string& from = S(1);
        const std::string& to = S(2);
        // In the set of flags, element 0 replaces all occurrences and element 1 ignores case. A
        // null set means neither.
        bool all = a[3].kind == VK::Set && a[3].h && a[3].set()->has(0);
        bool icase = a[3].kind == VK::Set && a[3].h && a[3].set()->has(1);
        if (from.empty()) { r = Value::ofString(s); return; }
        // The search runs in lowered copies while the output is cut from s, so text outside the
        // matches keeps its case.
        std::string hay = icase ? lower(s) : s, needle = icase ? lower(from) : from;
        std::string out;
        size_t pos = 0;
        for (;;) {
            size_t f = hay.find(needle, pos);
            if (f == std::string::npos) break;
            out += s.substr(pos, f - pos) + to;
            vm.checkLength(static_cast<int64_t>(out.size()), true);
            // The search goes on behind the match, so replaced text is not searched again: 'aa' to
            // 'b' in 'aaa' gives 'ba'.
            pos = f + from.size();
            if (!all) break;
        }
        out += s.substr(pos);
        r = Value::ofString(out);
        return;
    }
    case Bi::FloatToStrF: {
        double v = F(0);
        // f picks the layout: 1 is scientific, 2 fixed, 3 fixed with commas between thousands, 4
        // currency, and other values the general form with prec digits.
        int64_t f = I(1), prec = std::clamp<int64_t>(I(2), 1, 18), digits = std::clamp<int64_t>(I(3), 0, 18);
        std::string s;
        if (f == 2) s = formatFloatFixed(v, static_cast<int>(digits));
        else if (f == 3) {
            s = formatFloatFixed(v, static_cast<int>(digits));
            std::string g;
            // The sign is set aside, since counted as a digit it would turn -123 into -,123.
            size_t start = s[0] == '-' ? 1 : 0, dot = s.find('.');
            if (dot == std::string::npos) dot = s.size();
            std::string ip = s.substr(start, dot - start);
            // A comma goes before a digit when the number of digits left is a multiple of 3: in
            // 1234567 that is at k = 1 with 6 left and k = 4 with 3 left, giving 1,234,567.
            for (size_t k = 0; k < ip.size(); ++k) { if (k && (ip.size() - k) % 3 == 0) g += ','; g += ip[k]; }
            s = s.substr(0, start) + g + s.substr(dot);
        } else if (f == 4) {
            s = formatCurrency(v, static_cast<int>(digits));
        } else if (f == 1) {
            // One digit stands before the decimal point, so prec digits in all leave prec - 1
            // behind it.
            s = formatFloatScientific(v, static_cast<int>(prec - 1), static_cast<int>(std::max<int64_t>(digits, 1)), -1);
            if (!s.empty() && s[0] == ' ') s.erase(0, 1);
        } else s = floatToStr(v, static_cast<int>(prec));
        r = Value::ofString(s);
        return;
    }
    case Bi::Max: case Bi::Min: {
        bool isMax = b == Bi::Max;
        // One real operand is enough to compare both as reals and return a real.
        if (a[0].kind == VK::Float || a[1].kind == VK::Float) r = Value::ofFloat(isMax ? std::max(F(0), F(1)) : std::min(F(0), F(1)));
        else r = Value::ofInt(isMax ? std::max(I(0), I(1)) : std::min(I(0), I(1)));
        return;
    }
    case Bi::Include: case Bi::Exclude: {
        Value* t = targetOf(a[0]);
        int64_t v = I(1);
        // A set has four words of 64 bits, so an element outside 0 to 255 would reach past them.
        if (v < 0 || v > 255) throw ScriptError(ErrorKind::Range, "Set element out of range");
        // The change is made in a new set, so other variables sharing the old one keep it.
        auto* s = new SetObj;
        if (t->kind == VK::Set && t->h) std::copy(t->set()->bits, t->set()->bits + 4, s->bits);
        if (b == Bi::Include) s->add(v);
        else s->bits[v >> 6] &= ~(uint64_t(1) << (v & 63));
        // Released only after its bits were copied, as this variable may be the last holder of the
        // old set.
        t->release();
        *t = Value::ofHeap(VK::Set, s);
        return;
    }
    case Bi::Val: {
        Value* t = targetOf(a[1]);
        Value* code = targetOf(a[2]);
        // Operand 3: 1 for a real variable, else the integer variable's width | 256 when signed.
        bool isFloat = I(3) == 1;
        const std::string& s = S(0);
        if (isFloat) {
            double d = 0;
            bool ok = parseFloat(s, d);
            // A real reports failure just as 1, without a position, and the variable becomes 0.
            t->release();
            *t = Value::ofFloat(ok ? d : 0);
            *code = Value::ofInt(ok ? 0 : 1);
        } else {
            int64_t v = 0;
            // A result of 0 means the text was read in full; another value goes to the code
            // variable as it is, and the number becomes 0.
            size_t bad = parsePascalInteger(s, v);
            int bits = static_cast<int>(I(3) & 255);
            bool sign = (I(3) & 256) != 0;
            // Only the low bits that fit the variable are kept: in 8 bits, 300 becomes 44 unsigned
            // and 200 becomes -56 signed. A width of 64 needs no change.
            if (bits == 8) v = sign ? int64_t(int8_t(v)) : int64_t(uint8_t(v));
            else if (bits == 16) v = sign ? int64_t(int16_t(v)) : int64_t(uint16_t(v));
            else if (bits == 32) v = sign ? int64_t(int32_t(v)) : int64_t(uint32_t(v));
            t->release();
            *t = Value::ofInt(bad == 0 ? v : 0);
            *code = Value::ofInt(static_cast<int64_t>(bad));
        }
        return;
    }
    case Bi::FreeObj: {
        if (a[0].kind != VK::Obj || !a[0].h) return;  // Free on nil does nothing
        auto* o = static_cast<HostObject*>(a[0].h);
        // The mark is in the object, not in the variable, so a second Free through another
        // variable that holds the same object is caught too.
        if (o->freed) throw ScriptError(ErrorKind::InvalidPointer, "Invalid pointer operation: object already freed");
        o->freed = true;
        o->release();
        return;
    }
    default:
        // A routine without a case above ends as a script error that names it.
        throw ScriptError(ErrorKind::Internal, std::string("Built-in '") + builtinName(b) + "' is not available");
    }
}

// tag picks the layout, so the same v.i can come out as a number, a character or TRUE. A negative
// prec means that no number of decimals was asked for, and enumTable matters for enumerations
// only.
std::string Vm::formatWrite(Tag tag, const Value& v, int width, int prec, int enumTable) const
{
    std::string s;
    switch (tag) {
    case Tag::Int: s = std::to_string(v.i); break;
    case Tag::Bool: s = v.i ? "TRUE" : "FALSE"; break;
    case Tag::Char: s = std::string(1, static_cast<char>(v.i)); break;
    case Tag::Str: s = v.str(); break;
    case Tag::Enum: {
        const auto& names = program_->enumTypes;
        // An ordinal without a name, or a table number outside the list, prints as a number
        // instead of reading past the tables.
        if (enumTable >= 0 && static_cast<size_t>(enumTable) < names.size() && v.i >= 0 && static_cast<size_t>(v.i) < names[static_cast<size_t>(enumTable)].size())
            s = names[static_cast<size_t>(enumTable)][static_cast<size_t>(v.i)];
        else
            s = std::to_string(v.i);
        break;
    }
    case Tag::Float: case Tag::Single: case Tag::Extended: case Tag::Currency: {
        double d = v.kind == VK::Int ? static_cast<double>(v.i) : v.f;
        if (prec >= 0) {
            s = formatFloatFixed(d, prec);
            break;
        }
        // Without a number of decimals a real is written in scientific form, and its type sets the
        // digits: Single gets 9 decimals and 2 exponent digits.
        int decimals = tag == Tag::Single ? 9 : tag == Tag::Extended ? 20 : tag == Tag::Currency ? 18 : 16;
        int expDigits = tag == Tag::Single ? 2 : tag == Tag::Extended ? 4 : tag == Tag::Currency ? 2 : 3;
        // The width goes to the formatter itself, so this returns without the padLeft() at the
        // end.
        return formatFloatScientific(d, decimals, expDigits, width);
    }
    case Tag::Variant:
        if (v.kind == VK::Float && prec >= 0) return padLeft(formatFloatFixed(v.f, prec), width);
        // A Boolean inside a variant is an Int with a sub-kind; going round again as Tag::Bool
        // prints TRUE or FALSE rather than a number.
        if (v.kind == VK::Int && v.sub == Sub::Bool) return formatWrite(Tag::Bool, v, width, prec, -1);
        s = variantToString(v);
        break;
    default: break;
    }
    return padLeft(s, width);
}

}  // namespace tavric
