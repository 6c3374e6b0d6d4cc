// Argument checking and code for the built-in routines.

#include <cstring>

#include "tavric/internal/builtins.h"
#include "tavric/internal/compiler.h"

namespace tavric {

// Turns a call of a built-in routine in the script into stack machine code and gives back the type
// of its result. builtinCall first looks the id up in a table of plain routines, where one loop
// parses and converts the arguments and emits a single call instruction. Routines that change a
// variable, depend on the operand type or can be settled at compile time have a case of their own
// in the switch below. The order in which code is emitted is the order of the values on the stack,
// so parsing and emitting go hand in hand. Code for operands that turn out constant is cut off
// again by shrinking the code vector, and the folded value is left in builtinIsConst_ and
// builtinConst_.
const char* builtinName(Bi b)
{
    // Built from the TAVRIC_BUILTINS list, so the order of that list has to agree with the numbers
    // of Bi, which serve as the index here.
    static const char* names[] = {
#define TAVRIC_BI_NAME(n) #n,
        TAVRIC_BUILTINS(TAVRIC_BI_NAME)
#undef TAVRIC_BI_NAME
    };
    return names[static_cast<int>(b)];
}

namespace {
// Simple built-ins: argument kinds and result kind.
// i Int64, I Integer, s string, c Char, f Double, b Boolean, a array of const, S any set, n none, ? optional tail starts
struct Simple {
    Bi id;
    const char* args;
    char result;
};
// Two letters go beyond the legend: the result kind e is Extended, and the argument kind E takes
// an expression of whatever ordinal type, such as an enumeration value. A routine fits this table
// when its arguments convert to fixed types and its result type doesn't depend on them.
const Simple kSimple[] = {
    {Bi::Pos, "ss", 'i'}, {Bi::IntToStr, "i", 's'}, {Bi::StrToInt, "s", 'I'}, {Bi::StrToIntDef, "si", 'I'},
    {Bi::FloatToStr, "f", 's'}, {Bi::StrToFloat, "s", 'e'}, {Bi::StrToFloatDef, "sf", 'f'},
    {Bi::UpperCase, "s", 's'}, {Bi::LowerCase, "s", 's'}, {Bi::AnsiUpperCase, "s", 's'}, {Bi::AnsiLowerCase, "s", 's'},
    {Bi::Trim, "s", 's'}, {Bi::TrimLeft, "s", 's'}, {Bi::TrimRight, "s", 's'}, {Bi::QuotedStr, "s", 's'},
    {Bi::StringOfChar, "ci", 's'}, {Bi::Format, "sa", 's'}, {Bi::Sin, "f", 'e'},
    {Bi::Cos, "f", 'e'}, {Bi::Tan, "f", 'e'}, {Bi::ArcTan, "f", 'e'}, {Bi::Exp, "f", 'e'}, {Bi::Ln, "f", 'e'},
    {Bi::Frac, "f", 'e'}, {Bi::Int, "f", 'e'}, {Bi::Power, "ff", 'e'}, {Bi::IntPower, "fi", 'e'},
    {Bi::Round, "f", 'i'}, {Bi::Trunc, "f", 'i'}, {Bi::Ceil, "f", 'I'}, {Bi::Floor, "f", 'I'}, {Bi::Pi, "", 'e'},
    {Bi::Now, "", 'f'}, {Bi::Date, "", 'f'}, {Bi::Time, "", 'f'}, {Bi::FormatDateTime, "sf", 's'},
    {Bi::DateToStr, "f", 's'}, {Bi::TimeToStr, "f", 's'}, {Bi::Sleep, "i", 'n'}, {Bi::GetExceptionMessage, "", 's'},
    {Bi::CompareStr, "ss", 'i'}, {Bi::CompareText, "ss", 'i'}, {Bi::SameText, "ss", 'b'}, {Bi::BoolToStr, "b?b", 's'},
    {Bi::StrToBool, "s", 'b'}, {Bi::UpCase, "c", 'c'}, {Bi::LowCase, "c", 'c'}, {Bi::ExtractFileName, "s", 's'},
    {Bi::ExtractFilePath, "s", 's'}, {Bi::ExtractFileExt, "s", 's'}, {Bi::FileExists, "s", 'b'},
    {Bi::StringReplace, "sssS", 's'}, {Bi::EncodeDate, "iii", 'f'}, {Bi::DayOfWeek, "f", 'i'}, {Bi::Odd, "i", 'b'},
    {Bi::FloatToStrF, "fEii", 's'},
};
}  // namespace

// Expects the current token to be the one after the routine's name and leaves the token after the
// call current. A null result means that the call yields no value, as for a procedure.
TypeRef Compiler::builtinCall(int idNumber, SourcePos pos, bool asStatement)
{
    // The number is the one setupSystem stored as the symbol's index.
    Bi id = static_cast<Bi>(idNumber);
    auto open = [&]() { expect(Tok::LParen, nullptr); };
    auto close = [&]() { expect(Tok::RParen, nullptr); };
    auto comma = [&]() { expect(Tok::Comma, nullptr); };
    auto typeFor = [&](char k) -> TypeRef {
        switch (k) {
        case 'i': return types_.int64;
        case 'I': return types_.integer;
        case 's': return types_.string;
        case 'c': return types_.chr;
        case 'f': return types_.dbl;
        case 'e': return types_.extended;
        case 'b': return types_.boolean;
        case 'a': return types_.openArrayOfConst;
        default: return nullptr;
        }
    };
    // The position is marked right before the instruction, so that it belongs to the call itself
    // and not to the code of the last argument.
    auto call = [&](Bi b, int n) {
        markPos(pos);
        emit(OP_CALLB, static_cast<int32_t>(b), n);
    };
    for (const auto& s : kSimple) {
        if (s.id != id) continue;
        int n = 0;
        size_t len = std::strlen(s.args);
        bool optional = false;
        // A routine without parameters may be written as Now or as Now(). With an empty args
        // string the loop below does nothing and just the brackets are consumed.
        if (len > 0 || tok_.kind == Tok::LParen) {
            bool parens = accept(Tok::LParen);
            if (!parens && len > 0 && s.args[0] != '?') errorAt(pos, "Not enough actual parameters");
            for (size_t k = 0; parens && k < len; ++k) {
                // The question mark takes no argument and isn't counted. For "b?b", BoolToStr(x)
                // stops at the closing bracket with n = 1, while BoolToStr(x, True) goes on
                // through the comma and ends with n = 2.
                if (s.args[k] == '?') { optional = true; continue; }
                if (optional && tok_.kind == Tok::RParen) break;
                if (n) comma();
                char kind = s.args[k];
                if (kind == 'S') {
                    SourcePos sp = tok_.pos;
                    // A set written in brackets has to go to setConstructor, and here it gets no
                    // expected element type. Anything else, such as a set variable, is an ordinary
                    // expression whose type is checked afterwards.
                    Expr e = tok_.kind == Tok::LBracket ? setConstructor(nullptr) : expression();
                    if (e.type->kind != TK::Set) errorAt(sp, "Set expected");
                } else if (kind == 'E') {
                    SourcePos ep = tok_.pos;
                    Expr e = expression();
                    if (!e.type->isOrdinal()) errorAt(ep, "Ordinal expression expected");
                } else if (kind == 'a') {
                    // Wrapped in a made-up const parameter so that passArgument builds the array
                    // of const just as for a declared routine.
                    Param p{"args", types_.openArrayOfConst, ParamMode::Const};
                    passArgument(p, pos);
                } else {
                    expressionOf(typeFor(kind));
                }
                ++n;
            }
            if (parens) close();
        }
        // n is the number of arguments really pushed, which is how the call tells whether an
        // optional tail was given.
        call(id, n);
        return s.result == 'n' ? nullptr : typeFor(s.result);
    }

    switch (id) {
    case Bi::Length: {
        open();
        SourcePos at = tok_.pos;
        Expr e = expression();
        close();
        // The kind of the operand decides how much is left for run time. A Char has length 1
        // whatever its value, so the value is popped and 1 pushed, while a Variant is first
        // converted to a string.
        TK k = e.type->kind;
        if (k == TK::StaticArray) {
            // The length of a static array is part of its type, so the code of the operand is
            // dropped and won't run. For array[1..5] the constant 5 is emitted instead.
            code().code.resize(e.startPc);
            emitConst(Value::ofInt(e.type->count()), types_.integer);
        } else if (k == TK::String) call(Bi::Length, 1);
        else if (k == TK::Char) { emit(OP_POP); emit(OP_PUSHI, 1); }
        else if (k == TK::DynArray || k == TK::OpenArray) call(Bi::LengthArr, 1);
        else if (k == TK::Variant) { coerce(e, types_.string, at); call(Bi::Length, 1); }
        else errorAt(at, "Incompatible type for Length");
        return types_.integer;
    }
    case Bi::SetLength: {
        open();
        SourcePos at = tok_.pos;
        Desig d = designator(true);
        // The target has to be something a reference can be made to. The kinds StrChar and Prop
        // aren't in this list and are refused.
        if (d.kind != Desig::Local && d.kind != Desig::Global && d.kind != Desig::VarParam && d.kind != Desig::Ref && d.kind != Desig::Elem)
            errorAt(at, "Variable identifier expected");
        // The reference has to go on the stack before the lengths, since the call expects it
        // lowest.
        materializeRef(d, true);
        comma();
        expressionOf(types_.int64);
        if (d.type->kind == TK::String) {
            close();
            call(Bi::SetLength, 2);
        } else if (d.type->kind == TK::DynArray) {
            // elem is the element type below the dimensions read so far and goes down one level
            // with each further length. For an array of array of Integer, SetLength(a, 3, 4)
            // starts with array of Integer and ends with Integer.
            TypeRef elem = d.type->elem;
            int dims = 1;
            while (accept(Tok::Comma)) {
                if (elem->kind != TK::DynArray) errorAt(at, "Too many dimensions");
                expressionOf(types_.int64);
                elem = elem->elem;
                ++dims;
            }
            close();
            // The default of the type reached last is passed along as the value for new elements.
            emit(OP_PUSHK, addConstant(elem->defaultValue));
            // The two extra arguments are the reference and the default value, so SetLength(a, 3,
            // 4) makes a call with four.
            call(Bi::SetLengthArr, dims + 2);
        } else {
            errorAt(at, "String or dynamic array expected");
        }
        return nullptr;
    }
    case Bi::Copy: {
        open();
        SourcePos at = tok_.pos;
        Expr e = expression();
        if (e.type->kind == TK::DynArray || e.type->kind == TK::OpenArray) {
            // Start and count may both be left out for an array, so n runs from 1 for the whole
            // array to 3. For a string the start is required.
            int n = 1;
            if (accept(Tok::Comma)) { expressionOf(types_.int64); ++n; }
            if (accept(Tok::Comma)) { expressionOf(types_.int64); ++n; }
            close();
            call(Bi::CopyArr, n);
            // An open array type belongs to parameters, so the copy gets a new dynamic array type
            // with the same element type.
            if (e.type->kind == TK::OpenArray) {
                Type* t = types_.make(TK::DynArray);
                t->elem = e.type->elem;
                types_.finish(t);
                return t;
            }
            return e.type;
        }
        // What isn't an array is treated as text, and coerce converts it or reports that it can't.
        coerce(e, types_.string, at);
        comma();
        expressionOf(types_.int64);
        int n = 2;
        if (accept(Tok::Comma)) { expressionOf(types_.int64); ++n; }
        close();
        call(Bi::Copy, n);
        return types_.string;
    }
    case Bi::Delete: case Bi::Insert: {
        open();
        // Both routines end up with three arguments but in a different order: Insert pushes text,
        // reference and position, Delete pushes reference, index and count.
        if (id == Bi::Insert) {
            expressionOf(types_.string);
            comma();
        }
        SourcePos at = tok_.pos;
        Desig d = designator(true);
        if (d.kind != Desig::Local && d.kind != Desig::Global && d.kind != Desig::VarParam && d.kind != Desig::Ref && d.kind != Desig::Elem)
            errorAt(at, "Variable identifier expected");
        if (d.type->kind != TK::String) errorAt(at, "String variable expected");
        materializeRef(d, true);
        comma();
        expressionOf(types_.int64);
        if (id == Bi::Delete) { comma(); expressionOf(types_.int64); }
        close();
        call(id, 3);
        return nullptr;
    }
    case Bi::Include: case Bi::Exclude: {
        open();
        SourcePos at = tok_.pos;
        Desig d = designator(true);
        if (!d.type || d.type->kind != TK::Set) errorAt(at, "Set variable expected");
        // The set is changed in place through this reference, with the element pushed above it.
        materializeRef(d, true);
        comma();
        Expr e = expression();
        if (!e.type->isOrdinal()) errorAt(at, "Ordinal expression expected");
        close();
        call(id, 2);
        return nullptr;
    }
    // Takes one of two ways. A signed 32-bit local or global with a constant step becomes a single
    // instruction, and the rest is compiled as load, add and store.
    case Bi::Inc: case Bi::Dec: {
        open();
        SourcePos at = tok_.pos;
        Desig d = designator(true);
        if (!d.type || !d.type->isOrdinal()) errorAt(at, "Ordinal variable expected");
        if (d.readOnly) errorAt(at, "Can't assign values to const variable");
        // Turning the element into a reference first means that its index is computed once,
        // although the variable is both read and written. In a[f(x)] the function f runs one time.
        if (d.kind == Desig::Elem) materializeRef(d, true);
        int64_t constStep = 1;
        bool constant = true;
        // Marks where the code of the step begins, so that it can be cut off or moved below.
        size_t stepPc = pc();
        Expr step;
        if (accept(Tok::Comma)) {
            step = expressionOf(types_.int64);
            // The lowest 32-bit value is left out because Dec negates the step: -2147483647 still
            // becomes 2147483647, but one less would have no 32-bit counterpart. A constant step
            // becomes an operand of the instruction, so its own code is removed.
            constant = step.isConst && step.cval.i >= INT32_MIN + 1 && step.cval.i <= INT32_MAX;
            if (constant) { constStep = step.cval.i; code().code.resize(stepPc); }
        }
        close();
        // Dec(i, 3) is compiled as an addition of -3. A step that isn't constant keeps its sign
        // and is subtracted further down.
        if (id == Bi::Dec) constStep = -constStep;
        bool int32 = d.type->kind == TK::Integer && d.type->bits == 32 && d.type->isSigned;
        if (constant && int32 && (d.kind == Desig::Local || d.kind == Desig::Global)) {
            emit(d.kind == Desig::Local ? OP_INCL_I32 : OP_INCG_I32, d.slot, static_cast<int32_t>(constStep));
            return nullptr;
        }
        // General path: the step (if not constant) is already on the stack for Local/Global; rebuild in order.
        if (!constant) {
            // Re-emit in the order value, step: move the step code after the load.
            std::vector<int32_t> stepCode(code().code.begin() + static_cast<std::ptrdiff_t>(stepPc), code().code.end());
            code().code.resize(stepPc);
            Expr loaded;
            // One copy of the reference is used up by the load, and the other stays below the
            // value for the store.
            if (d.kind == Desig::Ref) { emit(OP_DUP); emit(OP_DEREF); }
            else loadDesig(d, at);
            code().code.insert(code().code.end(), stepCode.begin(), stepCode.end());
            // Subtraction takes the lower value minus the upper one, which is why the variable has
            // to be loaded before the step.
            if (id == Bi::Dec) emit(OP_SUB_I); else emit(OP_ADD_I);
        } else {
            if (d.kind == Desig::Ref) { emit(OP_DUP); emit(OP_DEREF); }
            else loadDesig(d, at);
            emit(OP_ADDK_I, static_cast<int32_t>(constStep));
        }
        if (d.kind == Desig::StrChar || d.kind == Desig::Prop) errorAt(at, "Variable identifier expected");
        Expr v;
        v.type = d.type;
        // A Char wraps in 8 bits without sign, so Inc on #255 gives #0. The other ordinals wrap as
        // signed 32-bit numbers.
        if (d.type->kind != TK::Integer) emitWrap(d.type->kind == TK::Char ? 8 : 32, d.type->kind == TK::Char ? 0 : 1);
        storeDesig(d, v, at);
        return nullptr;
    }
    case Bi::Ord: case Bi::Chr: case Bi::Succ: case Bi::Pred: case Bi::Odd: {
        open();
        SourcePos at = tok_.pos;
        Expr e = expression();
        close();
        // A quoted single character may arrive as a string constant. It becomes a Char here, so
        // that Ord('A') gives 65 and isn't refused as a string.
        if (e.type->kind == TK::String && e.isConst && e.cval.str().size() == 1) coerce(e, types_.chr, at);
        if (!e.type->isOrdinal()) errorAt(at, "Ordinal expression expected");
        if (id == Bi::Ord) {
            // The value on the stack already is the ordinal number, so Ord emits nothing further
            // and just passes the constant on.
            if (e.isConst) { builtinIsConst_ = true; builtinConst_ = Value::ofInt(e.cval.i); }
            return e.type->kind == TK::Integer ? e.type : types_.integer;
        }
        if (id == Bi::Chr) {
            if (e.isConst) {
                // A constant is cut to 8 bits here as emitWrap does it at run time, so both ways
                // agree: Chr(321) is 321 - 256 = 65, the character A.
                code().code.resize(e.startPc);
                emitConst(Value::ofInt(e.cval.i & 255, Sub::Char), types_.chr);
                builtinIsConst_ = true;
                builtinConst_ = Value::ofInt(e.cval.i & 255, Sub::Char);
            } else {
                emitWrap(8, 0);
            }
            return types_.chr;
        }
        if (e.isConst) {
            code().code.resize(e.startPc);
            // The sum is formed without sign because signed overflow is undefined in C++. Adding
            // the unsigned form of -1 subtracts one.
            int64_t v = static_cast<int64_t>(static_cast<uint64_t>(e.cval.i) + (id == Bi::Succ ? 1u : static_cast<uint64_t>(-1)));
            emitConst(Value::ofInt(v), e.type);
            builtinIsConst_ = true;
            builtinConst_ = Value::ofInt(v);
        } else {
            emit(OP_ADDK_I, id == Bi::Succ ? 1 : -1);
        }
        return e.type;
    }
    case Bi::Low: case Bi::High: {
        open();
        SourcePos at = tok_.pos;
        TypeRef t = nullptr;
        // A type name isn't an expression, so it has to be recognised before expression() sees it.
        Symbol* s = tok_.kind == Tok::Ident ? lookup(tok_.text) : nullptr;
        bool runtime = false;
        if (s && s->kind == SymKind::Type) {
            next();
            t = s->type;
        } else {
            Expr e = expression();
            t = e.type;
            // These three kinds have a length that is known at run time only, so the value stays
            // on the stack. For the rest the type gives the answer and the operand's code is
            // dropped.
            if (t->kind == TK::DynArray || t->kind == TK::OpenArray || t->kind == TK::String) runtime = true;
            else code().code.resize(e.startPc);
        }
        close();
        if (runtime) {
            // The operand isn't needed for Low but was already pushed, so it is popped to keep the
            // stack level. Strings start at 1, arrays at 0.
            if (id == Bi::Low) {
                emit(OP_POP);
                emit(OP_PUSHI, t->kind == TK::String ? 1 : 0);
            } else {
                call(t->kind == TK::String ? Bi::Length : Bi::LengthArr, 1);
                // An array with 4 elements has the highest index 3, and an empty one gives -1, so
                // a loop from Low to High doesn't run. For a string the length itself is the
                // highest index.
                if (t->kind != TK::String) emit(OP_ADDK_I, -1);
            }
            return types_.integer;
        }
        builtinIsConst_ = true;
        if (t->kind == TK::StaticArray) {
            builtinConst_ = Value::ofInt(id == Bi::Low ? t->low : t->high);
            emitConst(Value::ofInt(id == Bi::Low ? t->low : t->high), t->indexType ? t->indexType : types_.integer);
            // An array indexed by an enumeration or by Char gives a bound of that type, while
            // integer subranges give a plain Integer.
            return t->indexType && t->indexType->kind != TK::Integer ? t->indexType : types_.integer;
        }
        if (!t->isOrdinal()) errorAt(at, "Ordinal type expected");
        builtinConst_ = Value::ofInt(id == Bi::Low ? t->low : t->high);
        emitConst(Value::ofInt(id == Bi::Low ? t->low : t->high), t);
        return t;
    }
    case Bi::Abs: case Bi::Sqr: {
        open();
        SourcePos at = tok_.pos;
        Expr e = expression();
        close();
        if (!e.type->isNumeric()) errorAt(at, "Numeric expression expected");
        bool isInt = e.type->kind == TK::Integer;
        if (id == Bi::Sqr) {
            // The value is doubled on the stack instead of compiling the operand twice, so a
            // function call inside Sqr runs once.
            emit(OP_DUP);
            emit(isInt ? OP_MUL_I : OP_MUL_F);
        } else {
            call(isInt ? Bi::Abs : Bi::AbsF, 1);
        }
        // Free Pascal computes Sqr and Abs of the 32-bit integers in 32 bits.
        // (Cardinal's in 64 bits); the narrower types are Integers there.
        bool in32 = isInt && (e.type->bits < 32 || (e.type->bits == 32 && e.type->isSigned));
        // Sqr(65536) is 4294967296, which wraps to 0 in 32 bits.
        if (in32) emitWrap(32, 1);
        return isInt ? (in32 ? types_.integer : types_.int64) : e.type;
    }
    case Bi::Sqrt: {
        open();
        SourcePos at = tok_.pos;
        Expr e = expression();
        close();
        if (!e.type->isNumeric() && e.type->kind != TK::Variant) errorAt(at, "Numeric expression expected");
        // The result type is taken before coerce turns the operand into a Double. A float operand
        // keeps its type, an integer or a Variant gives Extended.
        TypeRef rt = e.type->kind == TK::Float ? e.type : types_.extended;
        coerce(e, types_.dbl, at);
        call(Bi::Sqrt, 1);
        // The root is computed as a Double, so a Single result still has to be rounded to its own
        // precision.
        if (rt->kind == TK::Float && rt->floatKind == FloatKind::Single) emit(OP_TOSINGLE);
        return rt;
    }
    case Bi::IntToHex: {
        // Free Pascal's overload for 32-bit integers shows the 32 bits of a negative value.
        open();
        SourcePos at = tok_.pos;
        Expr e = expression();
        // The conversion must come before the number of digits is compiled, while the value is on
        // top of the stack. A 32-bit -1 becomes 4294967295 and so shows as FFFFFFFF.
        if (e.type->kind != TK::Integer) coerce(e, types_.int64, at);
        else if (e.type->bits <= 32) emitWrap(32, 0);
        comma();
        expressionOf(types_.int64);
        close();
        call(Bi::IntToHex, 2);
        return types_.string;
    }
    case Bi::Max: case Bi::Min: {
        open();
        SourcePos at = tok_.pos;
        Expr a = expression();
        comma();
        Expr b = expression();
        close();
        if (!a.type->isNumeric() || !b.type->isNumeric()) errorAt(at, "Numeric expression expected");
        if (a.type->kind == TK::Float || b.type->kind == TK::Float) {
            // By now b lies above a, so a needs the instruction that converts the value below the
            // top. It is used when a is the integer of a mixed pair such as Max(1, 2.5).
            if (a.type->kind == TK::Integer) emit(OP_I2F2);
            if (b.type->kind == TK::Integer) emit(OP_I2F);
            call(id, 2);
            return types_.dbl;
        }
        call(id, 2);
        // One 64-bit operand is enough to make the result Int64.
        return (a.type->bits == 64 || b.type->bits == 64) ? types_.int64 : types_.integer;
    }
    case Bi::Assigned: {
        open();
        SourcePos at = tok_.pos;
        Expr e = expression();
        close();
        if (e.type->kind != TK::Class && e.type->kind != TK::DynArray && e.type->kind != TK::Variant) errorAt(at, "Object or array expected");
        // Compares with a default Value and yields True when the operand differs from it.
        emit(OP_PUSHK, addConstant(Value()));
        emit(OP_NE_O);
        return types_.boolean;
    }
    case Bi::SizeOf: {
        open();
        SourcePos at = tok_.pos;
        TypeRef t = nullptr;
        Symbol* s = tok_.kind == Tok::Ident ? lookup(tok_.text) : nullptr;
        // An expression is compiled just to learn its type, and its code is dropped, so
        // SizeOf(f(x)) doesn't call f.
        if (s && s->kind == SymKind::Type) { next(); t = s->type; }
        else { Expr e = expression(); t = e.type; code().code.resize(e.startPc); }
        close();
        int64_t size = 8;
        // A subrange counts with its storage width: 0..200 is held in 8 bits and gives 1.
        if (t->kind == TK::Integer) size = t->bits / 8;
        else if (t->kind == TK::Boolean || t->kind == TK::Char) size = 1;
        else if (t->kind == TK::Enum) size = 1;
        else if (t->kind == TK::Float) size = t->floatKind == FloatKind::Single ? 4 : t->floatKind == FloatKind::Extended ? 10 : 8;
        else if (t->kind == TK::Variant) size = 16;
        (void)at;
        emitConst(Value::ofInt(size), types_.integer);
        builtinIsConst_ = true;
        builtinConst_ = Value::ofInt(size);
        return types_.integer;
    }
    case Bi::RaiseException: {
        open();
        Expr first = expression();
        // With two arguments the first is compiled and thrown away, and the second is the message.
        // With one argument that argument is the message.
        if (accept(Tok::Comma)) {
            emit(OP_POP);
            expressionOf(types_.string);
        } else {
            coerce(first, types_.string, pos);
        }
        close();
        // The class name goes on top of the message, where OP_RAISE finds both.
        emit(OP_PUSHK, addConstant(ownString("Exception")));
        markPos(pos);
        emit(OP_RAISE);
        return nullptr;
    }
    case Bi::Halt: {
        if (accept(Tok::LParen)) {
            // The exit code is still evaluated, for the sake of calls inside it, and then
            // discarded.
            if (tok_.kind != Tok::RParen) { expressionOf(types_.integer); emit(OP_POP); }
            close();
        }
        emit(OP_HALT);
        return nullptr;
    }
    case Bi::Str: {
        open();
        SourcePos at = tok_.pos;
        Expr e = expression();
        Tag tag = tagOf(e.type);
        if (tag == Tag::Other || tag == Tag::Str) errorAt(at, "Numeric expression expected");
        int flags = 0;
        // Bit 1 says that a width was pushed and bit 2 that decimals follow it. Str(x:8:2, s)
        // gives 3, and with the bit 4 set below the operand is 7.
        if (accept(Tok::Colon)) { expressionOf(types_.integer); flags |= 1; if (accept(Tok::Colon)) { expressionOf(types_.integer); flags |= 2; } }
        emit(OP_WFMT, static_cast<int32_t>(tag), flags | 4, e.type->enumTable);
        comma();
        SourcePos vp = tok_.pos;
        Desig d = designator(true);
        if (!d.type || d.type->kind != TK::String) errorAt(vp, "String variable expected");
        // The text is already on the stack when the target is parsed, so a target that comes out
        // as a reference is refused.
        if (d.kind == Desig::Ref) errorAt(vp, "Simple string variable expected");
        close();
        Expr v;
        v.type = types_.string;
        storeDesig(d, v, vp);
        return nullptr;
    }
    case Bi::Val: {
        open();
        expressionOf(types_.string);
        comma();
        SourcePos vp = tok_.pos;
        Desig d = designator(true);
        if (!d.type || (d.type->kind != TK::Integer && d.type->kind != TK::Float)) errorAt(vp, "Numeric variable expected");
        materializeRef(d, true);
        comma();
        SourcePos cp = tok_.pos;
        Desig c = designator(true);
        if (!c.type || c.type->kind != TK::Integer) errorAt(cp, "Integer variable expected");
        materializeRef(c, true);
        close();
        // Tells the call what to store: 1 stands for a float, otherwise the width with 256 added
        // for a signed type. A signed 32-bit target gives 288, an unsigned 8-bit one gives 8.
        emit(OP_PUSHI, d.type->kind == TK::Float ? 1 : d.type->bits | (d.type->isSigned ? 256 : 0));
        call(Bi::Val, 4);
        return nullptr;
    }
    // These are statements and have no meaning inside an expression.
    case Bi::Exit: case Bi::Break: case Bi::Continue:
        errorAt(pos, "Statement expected");
    default:
        break;
    }
    (void)asStatement;
    // Reached by an id with neither a table entry nor a case. errorAt throws, so no type has to be
    // returned here.
    errorAt(pos, std::string("Unknown identifier '") + builtinName(id) + "'");
}

}  // namespace tavric
