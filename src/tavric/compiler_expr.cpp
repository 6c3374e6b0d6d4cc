// Expressions: typing, implicit conversions, constant folding and code.

#include <cmath>

#include "tavric/internal/builtins.h"
#include "tavric/internal/compiler.h"

namespace tavric {

// ---------------------------------------------------------------- emitting

void Compiler::emitWrap(int bits, bool isSigned)
{
    // Signed 32 bits has an instruction of its own. Every other width passes its bits and sign to
    // OP_WRAP.
    if (bits != 32 || !isSigned) {
        emit(OP_WRAP, bits, isSigned);
        return;
    }
    // Integer arguments such as n - 1 are the common case: add and wrap in one instruction.
    // Integer expressions have no jumps inside, so nothing lands between the two.
    auto& c = code().code;
    // OP_ADDK_I and its operand take two words, so this holds only when that instruction is the
    // very last one. Testing the second word from the end alone could mistake an operand for an
    // opcode, and the size test also rejects a lastOp_ whose instruction has since been cut away.
    if (lastOp_ != SIZE_MAX && lastOp_ + 2 == c.size() && c[lastOp_] == OP_ADDK_I) {
        c[lastOp_] = OP_ADDK_I32;
        return;
    }
    emit(OP_WRAP_I32);
}

// Emits a jump with an open distance and returns the offset of that operand, which the caller
// hands to patchHere once the target is reached.
size_t Compiler::emitJump(Op op)
{
    emit(op, 0);
    return pc() - 1;
}

// Emits the jump taken when cond is false and returns the operand to patch. An integer comparison
// at the end is replaced by the opposite jump, so a < b becomes a jump on a >= b and no Boolean is
// built.
size_t Compiler::emitCondJumpIfFalse(const Expr& cond)
{
    auto& c = code().code;
    // The flag is what makes c.back() readable as an opcode. In other expressions the last word
    // may be an operand that merely has the same number.
    if (cond.endsWithIntCompare && !cond.isConst && !c.empty()) {
        Op inverse;
        switch (c.back()) {
        case OP_EQ_I: inverse = OP_JNE_I; break;
        case OP_NE_I: inverse = OP_JEQ_I; break;
        case OP_LT_I: inverse = OP_JGE_I; break;
        case OP_LE_I: inverse = OP_JGT_I; break;
        case OP_GT_I: inverse = OP_JLE_I; break;
        case OP_GE_I: inverse = OP_JLT_I; break;
        // not (a < b) keeps the flag but ends in OP_NOT_B, so it lands here and its Boolean is
        // tested in the ordinary way.
        default: return emitJump(OP_JZ);
        }
        c.pop_back();
        // Operands that are locals or a constant go into the jump itself.
        size_t n = c.size();
        // The comparison is encoded as its distance from OP_JLT_I, so the order of the six jump
        // opcodes is part of the instruction format.
        int32_t kind = static_cast<int32_t>(inverse - OP_JLT_I);
        // Two loads of two words each make up the whole condition when it starts four words before
        // the end. For i < 10 this removes the load of i and the push of 10 and emits OP_JCMP_LK
        // with i and 10 as operands.
        if (cond.startPc + 4 == n && c[n - 4] == OP_LDL_S && (c[n - 2] == OP_LDL_S || c[n - 2] == OP_PUSHI)) {
            int32_t a = c[n - 3], b = c[n - 1];
            Op fused = c[n - 2] == OP_LDL_S ? OP_JCMP_LL : OP_JCMP_LK;
            c.resize(n - 4);
            emit(fused, kind, a, b, 0);
            // The distance is the last operand, as in emitJump, so patchHere treats all these
            // jumps alike.
            return pc() - 1;
        }
        // Here only the right side is a bare local. The left value stays on the stack, as for a +
        // b < n.
        if (cond.cmpRightStart + 2 == n && c[n - 2] == OP_LDL_S) {
            int32_t b = c[n - 1];
            c.resize(n - 2);
            emit(OP_JCMP_SL, kind, b, 0);
            return pc() - 1;
        }
        return emitJump(inverse);
    }
    return emitJump(OP_JZ);
}

// Removes a piece of code and moves the recorded positions after it. With start 10 and length 4, a
// position at 20 moves to 16, and one at 12, inside the piece, moves to 10. Jump distances are not
// adjusted, so no jump may cross the removed piece, and offsets held by the caller become stale.
void Compiler::eraseCode(size_t start, size_t length)
{
    auto& c = code().code;
    c.erase(c.begin() + static_cast<std::ptrdiff_t>(start), c.begin() + static_cast<std::ptrdiff_t>(start + length));
    for (auto& p : code().positions)
        if (p.pc > static_cast<int32_t>(start)) p.pc -= static_cast<int32_t>(std::min<size_t>(length, static_cast<size_t>(p.pc) - start));
}

// Returns the number of an equal table when there is one, so repeated accesses to arrays with the
// same bounds share an entry. The instructions hold these numbers, so existing entries must keep
// their places.
int Compiler::addDimTable(const std::vector<std::pair<int64_t, int64_t>>& dims)
{
    for (size_t i = 0; i < program_.dimTables.size(); ++i)
        if (program_.dimTables[i] == dims) return static_cast<int>(i);
    program_.dimTables.push_back(dims);
    return static_cast<int>(program_.dimTables.size() - 1);
}

// Distances count from the word after the operand: an operand at 20 patched when pc is 30 gets 9.
// The operand must therefore be the last word of its jump.
void Compiler::patchHere(size_t operand)
{
    code().code[operand] = static_cast<int32_t>(pc() - (operand + 1));
}

// Jumps to a target already emitted, so the distance is negative: a target at 5 and a jump ending
// at 12 give -7. The operand is written after the emit because the distance counts from the end of
// the jump.
void Compiler::emitJumpTo(Op op, size_t target)
{
    emit(op, 0);
    code().code[pc() - 1] = static_cast<int32_t>(static_cast<int64_t>(target) - static_cast<int64_t>(pc()));
}

// Ties a source position to the instruction emitted next, so it belongs directly before that emit.
// A second mark at the same offset replaces the first, and the latest position wins.
void Compiler::markPos(SourcePos pos)
{
    auto& ps = code().positions;
    int32_t at = static_cast<int32_t>(pc());
    if (!ps.empty() && ps.back().pc == at) ps.back() = PosEntry{at, pos.file, pos.line, pos.col};
    else ps.push_back(PosEntry{at, pos.file, pos.line, pos.col});
}

// The position is recorded on every call, but OP_LINE is emitted only when line or file has
// changed, so several statements on one line share it.
void Compiler::emitLine(SourcePos pos)
{
    markPos(pos);
    if (pos.line == lastLine_ && pos.file == lastFile_) return;
    lastLine_ = pos.line;
    lastFile_ = pos.file;
    emit(OP_LINE, pos.line, pos.file);
}

// Stores a copy and returns its index. Equal constants are not looked up, so each call adds an
// entry.
int Compiler::addConstant(const Value& v)
{
    program_.constants.push_back(copyOf(v));
    return static_cast<int>(program_.constants.size() - 1);
}

// Integers that fit 32 bits are carried in the instruction itself, others go to the constant
// table: 3000000000 uses OP_PUSHK. The OP_PUSHI form is also what binary and emitCondJumpIfFalse
// look for when they fuse a constant operand.
void Compiler::emitConst(const Value& v, TypeRef type)
{
    if (v.kind == VK::Int && v.i >= INT32_MIN && v.i <= INT32_MAX) emit(OP_PUSHI, static_cast<int32_t>(v.i));
    else emit(OP_PUSHK, addConstant(v));
    (void)type;
}

void Compiler::emitLoadSym(const Symbol& s)
{
    // Makes the same choice as loadDesig: general or _S load by type, and OP_LDV for a slot that
    // holds a reference.
    bool scalar = !s.type->isManaged();
    if (s.kind == SymKind::GlobalVar) emit(scalar ? OP_LDG_S : OP_LDG, s.index);
    else if (s.byRef) emit(OP_LDV, s.index);
    else emit(scalar ? OP_LDL_S : OP_LDL, s.index);
}

// Stores the top of the stack in a symbol, narrowing or rounding it to the symbol's type first.
// exprStart is the offset where the value's code begins. It serves only to recognise an increment,
// so a value that matches no offset merely turns that off.
void Compiler::emitStoreSym(const Symbol& s, size_t exprStart)
{
    TypeRef t = s.type;
    bool scalar = !t->isManaged();
    bool global = s.kind == SymKind::GlobalVar;
    if (t->kind == TK::Float && t->floatKind == FloatKind::Single) emit(OP_TOSINGLE);
    if (t->kind == TK::Float && t->floatKind == FloatKind::Currency) emit(OP_TOCURR);
    // Storing through a reference has no 32-bit form, so the wrap is a separate instruction here.
    if (s.byRef) {
        if (t->kind == TK::Integer && t->bits < 64) emitWrap(t->bits, t->isSigned);
        emit(OP_STV, s.index);
        return;
    }
    if (t->kind == TK::Integer && t->bits == 32 && t->isSigned) {
        // x := x + k  becomes one instruction
        auto& c = code().code;
        size_t n = c.size();
        // The value must consist of exactly a load of the same variable and an added constant,
        // four words in all. x := x - 1 matches too, because binary turns the subtraction into
        // OP_ADDK_I with -1.
        if (n >= 4 && exprStart == n - 4 && c[n - 4] == (global ? OP_LDG_S : OP_LDL_S) && c[n - 3] == s.index && c[n - 2] == OP_ADDK_I) {
            int32_t k = c[n - 1];
            c.resize(n - 4);
            emit(global ? OP_INCG_I32 : OP_INCL_I32, s.index, k);
            return;
        }
        // This store narrows to 32 bits itself, so no wrap is emitted before it.
        emit(global ? OP_STG_I32 : OP_STL_I32, s.index);
        return;
    }
    if (t->kind == TK::Integer && t->bits < 64) emitWrap(t->bits, t->isSigned);
    if (global) emit(scalar ? OP_STG_S : OP_STG, s.index);
    else emit(scalar ? OP_STL_S : OP_STL, s.index);
}

// ---------------------------------------------------------------- types

Tag Compiler::tagOf(TypeRef t) const
{
    // Maps a type to the tag carried by conversion and formatting instructions. Records, arrays,
    // classes and sets have no tag and give Other, which writeCall and readCall reject.
    switch (t->kind) {
    case TK::Integer: return Tag::Int;
    case TK::Boolean: return Tag::Bool;
    case TK::Char: return Tag::Char;
    case TK::Enum: return Tag::Enum;
    case TK::Float:
        switch (t->floatKind) {
        case FloatKind::Single: return Tag::Single;
        case FloatKind::Extended: return Tag::Extended;
        case FloatKind::Currency: return Tag::Currency;
        default: return Tag::Float;
        }
    case TK::String: return Tag::Str;
    case TK::Variant: return Tag::Variant;
    default: return Tag::Other;
    }
}

// Tells whether a value of one type may be used where another is wanted without a cast. The
// relation has a direction: an Integer goes into a Float, but not the other way round. Whatever is
// accepted here must be something that coerce can convert or leave as it is.
bool Compiler::assignable(TypeRef from, TypeRef to) const
{
    if (sameType(from, to)) return true;
    switch (to->kind) {
    case TK::Variant: return from->kind != TK::Void && from->kind != TK::Class && from->kind != TK::Record && from->kind != TK::StaticArray && from->kind != TK::DynArray;
    case TK::Float: return from->kind == TK::Integer || from->kind == TK::Variant;
    case TK::String: return from->kind == TK::Char || from->kind == TK::Variant;
    // This case admits only a Variant, so two integer types have to be accepted by sameType above.
    case TK::Integer: case TK::Boolean: case TK::Char: return from->kind == TK::Variant;
    // Enumerations match by their table, so two of them with different tables do not mix, and a
    // Variant is not accepted either.
    case TK::Enum: return from->kind == TK::Enum && from->enumTable == to->enumTable;
    case TK::DynArray: return from->kind == TK::Nil;
    case TK::Class: {
        if (from->kind == TK::Nil) return true;
        if (from->kind != TK::Class) return false;
        // Walks up from the source class, so an object fits a variable of its own class or of any
        // ancestor.
        for (const HostClass* c = from->cls; c; c = c->parent)
            if (c == to->cls) return true;
        return false;
    }
    case TK::OpenArray:
        // An open array of Variant takes arrays with any element type. Otherwise the element types
        // must be the same.
        return (from->kind == TK::StaticArray || from->kind == TK::DynArray || from->kind == TK::OpenArray) &&
               (to->elem->kind == TK::Variant || sameType(from->elem, to->elem));
    case TK::StaticArray:
        return from->kind == TK::StaticArray && from->low == to->low && from->high == to->high && sameType(from->elem, to->elem);
    case TK::Set:
        // A set without an element type, as setConstructor makes for empty brackets, fits every
        // set.
        return from->kind == TK::Set && (from->elem == nullptr || to->elem == nullptr ||
                                         (from->elem->kind == to->elem->kind && (from->elem->kind != TK::Enum || from->elem->enumTable == to->elem->enumTable)));
    default: return false;
    }
}

static std::string incompatible(TypeRef a, TypeRef b)
{
    return "Incompatible types: got '" + typeName(a) + "' expected '" + typeName(b) + "'";
}

// Converts the value on top of the stack and updates e to match. Constants are converted at
// compile time by cutting the code back to e.startPc and pushing the new value, which works only
// while nothing has been emitted after e. Types that assignable accepts but that need no
// instruction only change e.type.
void Compiler::coerce(Expr& e, TypeRef target, SourcePos pos)
{
    TypeRef from = e.type;
    if (from == target || target->kind == TK::Void) return;
    if (!assignable(from, target)) {
        // A one-character string constant is a Char.
        if (target->kind == TK::Char && e.isConst && from->kind == TK::String && e.cval.str().size() == 1) {
            // Replaces the pushed string by its character code, so both the stack and cval hold an
            // ordinal.
            code().code.resize(e.startPc);
            e.cval = Value::ofInt(static_cast<unsigned char>(e.cval.str()[0]));
            emitConst(e.cval, target);
            e.type = target;
            return;
        }
        errorAt(pos, incompatible(from, target));
    }
    // A variable's value is within the target's width only when its type's storage fits.
    if (from->kind == TK::Integer && target->kind == TK::Integer && !storageFits(from, target)) e.exactRange = false;
    if (target->kind == TK::Variant) {
        if (from->kind != TK::Variant) emit(OP_TOV, static_cast<int32_t>(tagOf(from)));
        // The value is now wrapped as a Variant at run time, so foldBinary must not go on treating
        // it as a constant.
        e.isConst = false;
    } else if (from->kind == TK::Variant) {
        emit(OP_FROMV, static_cast<int32_t>(tagOf(target)));
    } else if (target->kind == TK::Float && from->kind == TK::Integer) {
        if (e.isConst) {
            // The integer push is replaced by a push of the float, so 1 used as a float costs no
            // conversion at run time and can still be folded.
            code().code.resize(e.startPc);
            e.cval = Value::ofFloat(static_cast<double>(e.cval.i));
            emitConst(e.cval, target);
        } else {
            emit(OP_I2F);
        }
    } else if (target->kind == TK::String && from->kind == TK::Char) {
        if (e.isConst) {
            code().code.resize(e.startPc);
            e.cval = Value::ofString(std::string(1, static_cast<char>(e.cval.i)));
            // e.cval goes on using this string, so it is registered in ownedConsts_.
            ownedConsts_.push_back(e.cval);
            emitConst(e.cval, target);
        } else {
            emit(OP_C2S);
        }
    }
    e.type = target;
}

// Converts the value below the top of the stack (the left operand).
void Compiler::coerceSecond(Expr& e, TypeRef target, SourcePos pos)
{
    if (e.type == target) return;
    // The right operand already lies on top, so the forms ending in 2 convert the value below it.
    // Variant has no such form: the operands are swapped, the left one is converted, and they are
    // swapped back.
    if (target->kind == TK::Float && e.type->kind == TK::Integer) emit(OP_I2F2);
    else if (target->kind == TK::String && e.type->kind == TK::Char) emit(OP_C2S2);
    else if (target->kind == TK::Variant) { emit(OP_SWAP); emit(OP_TOV, static_cast<int32_t>(tagOf(e.type))); emit(OP_SWAP); }
    else if (!assignable(e.type, target)) errorAt(pos, incompatible(e.type, target));
    e.type = target;
    // The left operand's code now lies under the right one's and was not rewritten, so it can no
    // longer be folded as a constant.
    e.isConst = false;
}

// The position is taken before parsing, so a type error points at the start of the expression and
// not behind it.
Expr Compiler::expressionOf(TypeRef target)
{
    SourcePos at = tok_.pos;
    Expr e = expression();
    coerce(e, target, at);
    return e;
}

// ---------------------------------------------------------------- expressions

static bool isRelational(Tok k) { return k == Tok::Eq || k == Tok::Ne || k == Tok::Lt || k == Tok::Le || k == Tok::Gt || k == Tok::Ge; }

// Handles the loosest level, the comparisons and in, over operands from simpleExpression. The loop
// groups to the left, so a = b = c compares the result of a = b with c.
Expr Compiler::expression()
{
    DepthGuard guard(depth_, *this);
    Expr left = simpleExpression();
    // in and is arrive as identifiers and have no token of their own, so they are passed on by
    // their text in kw.
    while (isRelational(tok_.kind) || isKw("in") || isKw("is")) {
        SourcePos at = tok_.pos;
        Tok op = tok_.kind;
        std::string kw = tok_.kind == Tok::Ident ? tok_.text : "";
        if (kw == "is") error("'is' is not supported");
        next();
        Expr right = (kw == "in" && tok_.kind == Tok::LBracket) ? setConstructor(nullptr) : simpleExpression();
        left = binary(op, kw, std::move(left), std::move(right), at);
    }
    return left;
}

// Handles +, -, or and xor over operands from term, grouping to the left, and the sign in front of
// the first term.
Expr Compiler::simpleExpression()
{
    Expr left;
    SourcePos at = tok_.pos;
    // As in Free Pascal, a sign before a number literal makes a negative literal that binds
    // tighter than * div mod and shl shr: -1 shr 1 is (-1) shr 1. factor() takes that sign.
    bool signedLiteral = (tok_.kind == Tok::Minus || tok_.kind == Tok::Plus) && (peek().kind == Tok::IntLit || peek().kind == Tok::FloatLit);
    if (!signedLiteral && (tok_.kind == Tok::Minus || tok_.kind == Tok::Plus)) {
        bool neg = tok_.kind == Tok::Minus;
        next();
        // The sign covers the whole first term, so -a * b is -(a * b), but not what follows it: -a
        // + b is (-a) + b.
        left = term();
        if (!left.type->isNumeric() && left.type->kind != TK::Variant) errorAt(at, "Operator not applicable to this operand type");
        if (neg) {
            if (left.isConst) {
                code().code.resize(left.startPc);
                // Negating through unsigned arithmetic keeps the smallest 64-bit integer defined.
                // It wraps to itself, where a signed negation would overflow.
                if (left.type->kind == TK::Integer) left.cval = Value::ofInt(static_cast<int64_t>(0 - static_cast<uint64_t>(left.cval.i)));
                else left.cval = Value::ofFloat(-left.cval.f);
                emitConst(left.cval, left.type);
            } else {
                emit(left.type->kind == TK::Integer ? OP_NEG_I : left.type->kind == TK::Float ? OP_NEG_F : OP_VNEG);
                left.spineSlotOp = -1;
                // The negated value may leave the range of the variable it came from: -(-128) is
                // 128, which a signed 8-bit type cannot hold.
                left.exactRange = false;
            }
        }
    } else {
        left = term();
    }
    for (;;) {
        SourcePos opAt = tok_.pos;
        Tok op = tok_.kind;
        std::string kw;
        if (op == Tok::Plus || op == Tok::Minus) {
        } else if (isKw("or") || isKw("xor")) {
            kw = tok_.text;
        } else {
            break;
        }
        next();
        if (kw == "or" && left.type->kind == TK::Boolean && !left.isConst) {
            // shortCircuit parses the right operand itself, because the jump has to be emitted
            // ahead of that operand's code.
            left = shortCircuit(left, OP_JNZK, &Compiler::term, opAt);
            continue;
        }
        Expr right = term();
        if (kw == "or" && left.isConst && left.type->kind == TK::Boolean) {
            // With a constant on the left, the right side is compiled first all the same.
            // constantLogic then decides whose code remains.
            left = constantLogic(std::move(left), std::move(right), true, opAt);
            continue;
        }
        left = binary(op, kw, std::move(left), std::move(right), opAt);
    }
    return left;
}

// `a or b`, `a and b` on a Boolean known only at run time: the jump skips b when a already
// decides the result, leaving a's value as the result.
Expr Compiler::shortCircuit(const Expr& left, Op jumpOp, Expr (Compiler::*operand)(), SourcePos pos)
{
    size_t j = emitJump(jumpOp);
    Expr right = (this->*operand)();
    // The right side must end as a Boolean as well, since both paths leave the result in the same
    // stack place.
    coerce(right, types_.boolean, pos);
    patchHere(j);
    // Built afresh and without endsWithIntCompare, even if b ends in a comparison. The jump lands
    // right after that comparison, so emitCondJumpIfFalse must not replace it.
    Expr r;
    r.type = types_.boolean;
    r.startPc = left.startPc;
    return r;
}

// `True or x`, `False and x`: x is not evaluated; `False or x`, `True and x` are x.
Expr Compiler::constantLogic(Expr left, Expr right, bool isOr, SourcePos pos)
{
    coerce(right, types_.boolean, pos);
    // A true left side decides or, a false one decides and.
    bool decided = isOr ? left.cval.i != 0 : left.cval.i == 0;
    if (decided || right.isConst) {
        Expr out = left;
        if (!decided) out.cval = right.cval;
        // Cuts off the code of both operands and pushes the single result, taken from the right
        // constant when the left one did not decide.
        code().code.resize(left.startPc);
        emitConst(out.cval, types_.boolean);
        out.isConst = true;
        return out;
    }
    auto& c = code().code;
    size_t len = right.startPc - left.startPc;
    // Only the left constant's push is removed and the right side moves into its place: with left
    // at 10 and right at 12, right then starts at 10. Jumps inside the right side are relative and
    // move as a whole, so they stay valid.
    c.erase(c.begin() + static_cast<std::ptrdiff_t>(left.startPc), c.begin() + static_cast<std::ptrdiff_t>(right.startPc));
    for (auto& p : code().positions)
        if (p.pc > static_cast<int32_t>(left.startPc)) p.pc -= static_cast<int32_t>(len);
    // Must follow the move, or a later fold would cut the code at the wrong offset.
    right.startPc = left.startPc;
    right.spineSlotOp = -1;
    return right;
}

// Handles *, /, div, mod, and, shl and shr over operands from factor. Because and binds tighter
// than comparisons, as usual in Pascal, a < b and c < d needs parentheses around each comparison.
Expr Compiler::term()
{
    Expr left = factor();
    for (;;) {
        SourcePos opAt = tok_.pos;
        Tok op = tok_.kind;
        std::string kw;
        if (op == Tok::Star || op == Tok::Slash) {
        } else if (isKw("div") || isKw("mod") || isKw("and") || isKw("shl") || isKw("shr")) {
            kw = tok_.text;
        } else {
            break;
        }
        next();
        if (kw == "and" && left.type->kind == TK::Boolean && !left.isConst) {
            left = shortCircuit(left, OP_JZK, &Compiler::factor, opAt);
            continue;
        }
        Expr right = factor();
        if (kw == "and" && left.isConst && left.type->kind == TK::Boolean) {
            left = constantLogic(std::move(left), std::move(right), false, opAt);
            continue;
        }
        left = binary(op, kw, std::move(left), std::move(right), opAt);
    }
    return left;
}

// Compiles a set in brackets. Run-time code and a constant set are built side by side, and if all
// elements prove constant the code is cut off and the constant pushed instead. Without an expected
// type the first element gives the element type. Empty brackets are constant and keep a null
// element type.
Expr Compiler::setConstructor(TypeRef expected)
{
    Expr e;
    e.startPc = pc();
    SourcePos at = tok_.pos;
    expect(Tok::LBracket, nullptr);
    emit(OP_SET_NEW);
    TypeRef elem = expected ? expected->elem : nullptr;
    bool allConst = true;
    auto* constant = new SetObj;
    Value constSet = Value::ofHeap(VK::Set, constant);
    // Registered right after it is created, so the set has an owner even if an error in one of the
    // elements ends the parse.
    ownedConsts_.push_back(constSet);
    while (tok_.kind != Tok::RBracket) {
        SourcePos p = tok_.pos;
        Expr a = expression();
        allConst = allConst && a.isConst;
        // A constant string of one character counts as a Char, so that it can be an element.
        if (a.type->kind == TK::String && a.isConst && a.cval.str().size() == 1) coerce(a, types_.chr, p);
        if (!a.type->isOrdinal()) errorAt(p, "Ordinal expression expected");
        if (!elem) elem = a.type;
        if (accept(Tok::DotDot)) {
            Expr b = expression();
            if (b.type->kind == TK::String && b.isConst && b.cval.str().size() == 1) coerce(b, types_.chr, p);
            if (!b.type->isOrdinal()) errorAt(p, "Ordinal expression expected");
            allConst = allConst && b.isConst;
            // A constant range is clipped to 0..255, so 250..300 adds 250 to 255, and a range
            // whose end lies before its start adds nothing. A single constant element outside
            // these limits is an error instead.
            if (allConst) for (int64_t v = std::max<int64_t>(a.cval.i, 0); v <= std::min<int64_t>(b.cval.i, 255); ++v) constant->add(v);
            emit(OP_SET_RANGE);
        } else {
            if (allConst) {
                if (a.cval.i < 0 || a.cval.i > 255) errorAt(p, "Set element out of range");
                constant->add(a.cval.i);
            }
            emit(OP_SET_ADD);
        }
        if (!accept(Tok::Comma)) break;
    }
    expect(Tok::RBracket, nullptr);
    Type* t = types_.make(TK::Set);
    t->elem = elem;
    types_.finish(t);
    e.type = expected ? expected : t;
    if (allConst) {
        // Removes everything since OP_SET_NEW, leaving one push of the finished set.
        code().code.resize(e.startPc);
        e.isConst = true;
        e.cval = constSet;
        emitConst(constSet, e.type);
    }
    (void)at;
    return e;
}

// Handles the tightest level: literals, parentheses, sets, signs, not, nil and designators. The
// code of the result starts at startPc and ends at the current pc, which is what lets callers cut
// it off when they fold.
Expr Compiler::factor()
{
    DepthGuard guard(depth_, *this);
    Expr e;
    e.startPc = pc();
    SourcePos at = tok_.pos;
    switch (tok_.kind) {
    case Tok::IntLit:
        // Only the size of the number decides: 2147483647 is an Integer and 2147483648 an Int64.
        e.type = (tok_.ival > INT32_MAX) ? types_.int64 : types_.integer;
        e.isConst = true;
        e.cval = Value::ofInt(tok_.ival);
        emitConst(e.cval, e.type);
        next();
        return e;
    // 0.5 is exact in Single and takes that type, while 0.1 is not and becomes Extended.
    // foldBinary uses these types to decide whether a result is rounded to Single.
    case Tok::FloatLit:
        // A literal takes the smallest real type that holds it exactly, as Free Pascal does.
        e.type = roundToSingle(tok_.fval) == tok_.fval ? types_.single : types_.extended;
        e.isConst = true;
        e.cval = Value::ofFloat(tok_.fval);
        emitConst(e.cval, e.type);
        next();
        return e;
    case Tok::StrLit:
        e.isConst = true;
        // A literal of one character is a Char and is widened by coerce where a String is wanted.
        // Empty and longer literals are Strings at once.
        if (tok_.text.size() == 1) {
            e.type = types_.chr;
            e.cval = Value::ofInt(static_cast<unsigned char>(tok_.text[0]), Sub::Char);
        } else {
            e.type = types_.string;
            e.cval = Value::ofString(tok_.text);
            ownedConsts_.push_back(e.cval);
        }
        emitConst(e.cval, e.type);
        next();
        return e;
    case Tok::LParen: {
        next();
        e = expression();
        expect(Tok::RParen, nullptr);
        // The spine fields describe a concatenation that starts at a string variable: its load
        // opcode, its slot and the offset of each OP_ADD_S. Parentheses close such a chain, so an
        // outer + does not extend it.
        e.spineSlotOp = -1;
        e.spineConcats.clear();
        return e;
    }
    case Tok::LBracket:
        return setConstructor(nullptr);
    case Tok::Minus: case Tok::Plus: {
        bool neg = tok_.kind == Tok::Minus;
        next();
        // Calls factor again, so a sign applies to the next operand alone, as in a * -b, and signs
        // may be repeated.
        e = factor();
        if (!e.type->isNumeric() && e.type->kind != TK::Variant) errorAt(at, "Operator not applicable to this operand type");
        if (neg) {
            if (e.isConst) {
                code().code.resize(e.startPc);
                e.cval = e.type->kind == TK::Integer ? Value::ofInt(static_cast<int64_t>(0 - static_cast<uint64_t>(e.cval.i))) : Value::ofFloat(-e.cval.f);
                emitConst(e.cval, e.type);
            } else {
                emit(e.type->kind == TK::Integer ? OP_NEG_I : e.type->kind == TK::Float ? OP_NEG_F : OP_VNEG);
            }
        }
        e.exactRange = false;
        return e;
    }
    case Tok::At: case Tok::Caret:
        error("Pointers are not supported");
    case Tok::Ident:
        if (tok_.text == "not") {
            // not takes only the next factor, so not a = b is (not a) = b.
            next();
            e = factor();
            e.startPc = std::min(e.startPc, static_cast<size_t>(at.line >= 0 ? e.startPc : 0));
            // On a Boolean, not swaps the two values; on an Integer it flips all bits, so not 5 is
            // -6.
            if (e.type->kind == TK::Boolean) {
                if (e.isConst) {
                    code().code.resize(e.startPc);
                    e.cval = Value::ofInt(!e.cval.i, Sub::Bool);
                    emitConst(e.cval, e.type);
                } else emit(OP_NOT_B);
            } else if (e.type->kind == TK::Integer) {
                if (e.isConst) {
                    code().code.resize(e.startPc);
                    e.cval = Value::ofInt(~e.cval.i);
                    emitConst(e.cval, e.type);
                } else emit(OP_NOT_I);
            } else if (e.type->kind == TK::Variant) {
                emit(OP_VNOT);
            } else {
                errorAt(at, "Operator not applicable to this operand type");
            }
            e.spineSlotOp = -1;
            // Flipping the bits of 0 gives -1, so a value from an unsigned variable may no longer
            // fit that variable's type.
            e.exactRange = false;
            return e;
        }
        if (tok_.text == "nil") {
            next();
            // nil has a type of its own, which assignable admits to classes and dynamic arrays. It
            // is not marked constant, so comparisons with nil are left to run time.
            e.type = types_.nil;
            Value n;
            n.kind = VK::Empty;
            emit(OP_PUSHK, addConstant(n));
            return e;
        }
        // Reserved words arrive as identifiers too, so they are stopped here before designator
        // looks them up as names.
        if (isReserved(tok_.text)) error("Expression expected but " + std::string("'") + tok_.spelling + "' found");
        {
            Desig d = designator(false);
            size_t before = pc();
            int op = -1, slot = 0;
            // A bare string variable may start a concatenation. Its load opcode and slot are noted
            // before loadDesig, so that in s + a + b the chain can be traced back to s.
            if (d.kind == Desig::Local && d.type->kind == TK::String) { op = OP_LDL; slot = d.slot; }
            if (d.kind == Desig::Global && d.type->kind == TK::String) { op = OP_LDG; slot = d.slot; }
            Expr r = loadDesig(d, at);
            // Index and reference code was emitted before the load, so the expression begins where
            // factor began. With a later start, cutting it off would leave those values on the
            // stack.
            r.startPc = e.startPc;
            // Confirms that the load was one instruction of two words, so the noted opcode and
            // slot describe all of it.
            if (op >= 0 && pc() == before + 2) { r.spineSlotOp = op; r.spineSlot = slot; }
            return r;
        }
    default:
        error("Expression expected but " + std::string(tok_.kind == Tok::End ? "end of file" : "symbol") + " found");
    }
}

// Constant folding for the operators of constant operands.
bool Compiler::foldBinary(Tok op, const std::string& kw, const Expr& a, const Expr& b, Expr& out)
{
    // Returning true means that out holds type and value, and binary then replaces the code.
    // Returning false leaves the operator to run time or to the type checks in binary.
    if (!a.isConst || !b.isConst) return false;
    TypeRef ta = a.type, tb = b.type;
    auto setBool = [&](bool v) { out.type = types_.boolean; out.cval = Value::ofInt(v, Sub::Bool); return true; };
    bool ordA = ta->isOrdinal(), ordB = tb->isOrdinal();
    // Two Chars joined by + make a String, so that pair goes on to the string part below. Other
    // ordinal pairs are computed on their codes.
    if (ordA && ordB && !(ta->kind == TK::Char && tb->kind == TK::Char && op == Tok::Plus)) {
        int64_t x = a.cval.i, y = b.cval.i;
        bool boolOp = ta->kind == TK::Boolean;
        // The operands' types decide, not the result: 2147483647 + 1 has type integer and the
        // value 2147483648. fitsWithoutWrap looks at the value and so finds that a store must wrap
        // it.
        out.type = (ta->kind == TK::Integer && tb->kind == TK::Integer) ? ((ta == types_.int64 || tb == types_.int64) ? types_.int64 : types_.integer) : ta;
        if (op == Tok::Slash) {
            // Division by zero with / is not folded and is left to the run-time instruction,
            // whereas div and mod by a constant zero are reported while compiling.
            if (y == 0) return false;
            out.type = types_.dbl;
            out.cval = Value::ofFloat(static_cast<double>(x) / static_cast<double>(y));
            return true;
        }
        int64_t r = 0;
        switch (op) {
        // Sums, differences and products are computed unsigned, so that they wrap at 64 bits where
        // signed overflow would be undefined in C++.
        case Tok::Plus: r = static_cast<int64_t>(static_cast<uint64_t>(x) + static_cast<uint64_t>(y)); break;
        case Tok::Minus: r = static_cast<int64_t>(static_cast<uint64_t>(x) - static_cast<uint64_t>(y)); break;
        case Tok::Star: r = static_cast<int64_t>(static_cast<uint64_t>(x) * static_cast<uint64_t>(y)); break;
        case Tok::Eq: return setBool(x == y);
        case Tok::Ne: return setBool(x != y);
        case Tok::Lt: return setBool(x < y);
        case Tok::Le: return setBool(x <= y);
        case Tok::Gt: return setBool(x > y);
        case Tok::Ge: return setBool(x >= y);
        default:
            if (kw == "div" || kw == "mod") {
                if (y == 0) throw CompileError(tok_.pos, "Division by zero");
                // The smallest 64-bit integer divided by -1 does not fit 64 bits and is undefined
                // in C++, so its wrapped quotient and its remainder 0 are given directly.
                if (x == INT64_MIN && y == -1) r = kw == "div" ? x : 0;
                else r = kw == "div" ? x / y : x % y;
            } else if (kw == "and") r = x & y;
            else if (kw == "or") r = x | y;
            else if (kw == "xor") r = x ^ y;
            else if (kw == "shl") r = static_cast<int64_t>(static_cast<uint64_t>(x) << (y & 63));  // constants fold in 64 bits
            else if (kw == "shr") r = static_cast<int64_t>(static_cast<uint64_t>(x) >> (y & 63));
            else return false;
        }
        // Characters and enumerations can be compared but have no arithmetic, so the computed r is
        // discarded and binary reports the operand types.
        if (!boolOp && ta->kind != TK::Integer) return false;
        out.cval = Value::ofInt(r, boolOp ? Sub::Bool : Sub::None);
        return true;
    }
    bool numA = ta->isNumeric(), numB = tb->isNumeric();
    if (numA && numB) {
        double x = ta->kind == TK::Float ? a.cval.f : static_cast<double>(a.cval.i);
        double y = tb->kind == TK::Float ? b.cval.f : static_cast<double>(b.cval.i);
        // An integer does not stand in the way of a Single result: 0.5 + 1 is Single, while 0.5 +
        // 0.1 is Extended because 0.1 already is.
        bool singleA = ta->kind != TK::Float || ta->floatKind == FloatKind::Single;
        bool singleB = tb->kind != TK::Float || tb->floatKind == FloatKind::Single;
        bool single = singleA && singleB && (ta->kind == TK::Float || tb->kind == TK::Float);
        out.type = single ? types_.single : (ta == types_.extended || tb == types_.extended) ? types_.extended : types_.dbl;
        // A Single result is rounded after every operation, so that its value matches its type.
        auto fl = [&](double r) { return Value::ofFloat(single ? roundToSingle(r) : r); };
        switch (op) {
        case Tok::Plus: out.cval = fl(x + y); return true;
        case Tok::Minus: out.cval = fl(x - y); return true;
        case Tok::Star: out.cval = fl(x * y); return true;
        case Tok::Slash: if (y == 0) return false; out.cval = fl(x / y); return true;
        case Tok::Eq: return setBool(x == y);
        case Tok::Ne: return setBool(x != y);
        case Tok::Lt: return setBool(x < y);
        case Tok::Le: return setBool(x <= y);
        case Tok::Gt: return setBool(x > y);
        case Tok::Ge: return setBool(x >= y);
        default: return false;
        }
    }
    bool strA = ta->kind == TK::String || ta->kind == TK::Char, strB = tb->kind == TK::String || tb->kind == TK::Char;
    if (strA && strB) {
        // A Char takes part as a string of one character, so it can be compared with or joined to
        // a String. Comparisons of two Chars were already settled by their codes above.
        std::string x = ta->kind == TK::Char ? std::string(1, static_cast<char>(a.cval.i)) : a.cval.str();
        std::string y = tb->kind == TK::Char ? std::string(1, static_cast<char>(b.cval.i)) : b.cval.str();
        switch (op) {
        case Tok::Plus:
            out.type = types_.string;
            out.cval = Value::ofString(x + y);
            ownedConsts_.push_back(out.cval);
            return true;
        case Tok::Eq: return setBool(x == y);
        case Tok::Ne: return setBool(x != y);
        case Tok::Lt: return setBool(x < y);
        case Tok::Le: return setBool(x <= y);
        case Tok::Gt: return setBool(x > y);
        case Tok::Ge: return setBool(x >= y);
        default: return false;
        }
    }
    return false;
}

// Types and emits one operator for two operands already on the stack, the left one below the
// right. Folding is tried first. After that come in, Variant, sets, strings, object references,
// floats, ordinal comparisons, Boolean and Integer operators. The order matters, since each step
// relies on the earlier ones having taken their types: a Variant beside a string, for example,
// must not reach the string part.
Expr Compiler::binary(Tok op, const std::string& kw, Expr left, Expr right, SourcePos pos)
{
    Expr out;
    out.startPc = left.startPc;
    if (foldBinary(op, kw, left, right, out)) {
        out.isConst = true;
        // The two operands lie next to each other, so cutting at the start of the left one removes
        // both.
        code().code.resize(left.startPc);
        emitConst(out.cval, out.type);
        return out;
    }
    out.isConst = false;
    TypeRef ta = left.type, tb = right.type;
    auto fail = [&]() { errorAt(pos, "Operator not applicable to this operand type"); };
    // Relies on each family of comparison opcodes being numbered without gaps as Eq, Ne, Lt, Le,
    // Gt, Ge. With OP_EQ_S as base, <= gives OP_EQ_S + 3. Any other operator gives OP_NOP, which
    // the string and float parts report as an error.
    auto cmpOp = [&](Op base) -> Op {
        switch (op) {
        case Tok::Eq: return base;
        case Tok::Ne: return static_cast<Op>(base + 1);
        case Tok::Lt: return static_cast<Op>(base + 2);
        case Tok::Le: return static_cast<Op>(base + 3);
        case Tok::Gt: return static_cast<Op>(base + 4);
        case Tok::Ge: return static_cast<Op>(base + 5);
        default: return OP_NOP;
        }
    };
    // Has to come before the Variant part, where an unlisted keyword would end up as Shr.
    if (kw == "in") {
        if (!ta->isOrdinal() || tb->kind != TK::Set) fail();
        emit(OP_IN_SET);
        out.type = types_.boolean;
        return out;
    }
    // Variants take the dynamic path.
    if (ta->kind == TK::Variant || tb->kind == TK::Variant) {
        // The left operand lies below the right one and needs coerceSecond. The right one is on
        // top and can use coerce.
        if (ta->kind != TK::Variant) coerceSecond(left, types_.variant, pos);
        if (tb->kind != TK::Variant) coerce(right, types_.variant, pos);
        VOp v;
        switch (op) {
        case Tok::Plus: v = VOp::Add; break;
        case Tok::Minus: v = VOp::Sub; break;
        case Tok::Star: v = VOp::Mul; break;
        case Tok::Slash: v = VOp::Div; break;
        case Tok::Eq: v = VOp::Eq; break;
        case Tok::Ne: v = VOp::Ne; break;
        case Tok::Lt: v = VOp::Lt; break;
        case Tok::Le: v = VOp::Le; break;
        case Tok::Gt: v = VOp::Gt; break;
        case Tok::Ge: v = VOp::Ge; break;
        default:
            v = kw == "div" ? VOp::IntDiv : kw == "mod" ? VOp::Mod : kw == "and" ? VOp::And : kw == "or" ? VOp::Or
              : kw == "xor" ? VOp::Xor : kw == "shl" ? VOp::Shl : VOp::Shr;
        }
        markPos(pos);
        emit(OP_VBIN, static_cast<int32_t>(v));
        // Relies on the order of VOp: comparisons start at Eq and yield a Boolean, while the
        // operators before it yield a Variant.
        out.type = (v >= VOp::Eq) ? types_.boolean : types_.variant;
        return out;
    }
    if (ta->kind == TK::Set || tb->kind == TK::Set) {
        if (ta->kind != TK::Set || tb->kind != TK::Set) fail();
        // An empty set constructor has no element type, so the other operand's type is taken: [] +
        // s has the type of s.
        out.type = ta->elem ? ta : tb;
        switch (op) {
        case Tok::Plus: emit(OP_SET_UNION); return out;
        case Tok::Minus: emit(OP_SET_DIFF); return out;
        case Tok::Star: emit(OP_SET_INTER); return out;
        case Tok::Eq: emit(OP_SET_EQ); break;
        case Tok::Ne: emit(OP_SET_NE); break;
        case Tok::Le: emit(OP_SET_LE); break;
        case Tok::Ge: emit(OP_SET_GE); break;
        default: fail();
        }
        out.type = types_.boolean;
        return out;
    }
    bool strA = ta->kind == TK::String || ta->kind == TK::Char, strB = tb->kind == TK::String || tb->kind == TK::Char;
    bool bothChar = ta->kind == TK::Char && tb->kind == TK::Char;
    // Two Chars are compared further down by their codes, without building strings. In all other
    // mixes the Chars are first turned into strings, the left one below the top.
    if (strA && strB && !(bothChar && isRelational(op))) {
        if (ta->kind == TK::Char) emit(OP_C2S2);
        if (tb->kind == TK::Char) emit(OP_C2S);
        if (op == Tok::Plus) {
            emit(OP_ADD_S);
            out.type = types_.string;
            // Only the left operand carries a chain on. OP_ADD_S is a single word, so pc() - 1 is
            // its offset, and s + a + b ends with two offsets recorded.
            if (left.spineSlotOp >= 0) {
                out.spineSlotOp = left.spineSlotOp;
                out.spineSlot = left.spineSlot;
                out.spineConcats = left.spineConcats;
                out.spineConcats.push_back(pc() - 1);
            }
            return out;
        }
        Op o = cmpOp(OP_EQ_S);
        if (o == OP_NOP) fail();
        emit(o);
        out.type = types_.boolean;
        return out;
    }
    if (isRelational(op) && (ta->kind == TK::Class || tb->kind == TK::Class || ta->kind == TK::Nil || tb->kind == TK::Nil || ta->kind == TK::DynArray)) {
        // References have no order, so only = and <> are allowed.
        if (op != Tok::Eq && op != Tok::Ne) fail();
        emit(op == Tok::Eq ? OP_EQ_O : OP_NE_O);
        out.type = types_.boolean;
        return out;
    }
    bool floatPath = (ta->kind == TK::Float || tb->kind == TK::Float || op == Tok::Slash);
    if (floatPath) {
        if (!ta->isNumeric() || !tb->isNumeric()) fail();
        if (ta->kind == TK::Integer) emit(OP_I2F2);
        if (tb->kind == TK::Integer) emit(OP_I2F);
        TypeRef rt = types_.dbl;
        // Equal float kinds keep their type, and an integer takes the type of the float beside it.
        // In other mixes Extended wins over Currency, and Currency over Double. With / the integer
        // rule is left out, so Integer / Integer and Integer / Single both give Double.
        if (ta->kind == TK::Float && tb->kind == TK::Float && ta->floatKind == tb->floatKind) rt = ta;
        else if (ta->kind == TK::Integer && op != Tok::Slash) rt = tb;
        else if (tb->kind == TK::Integer && op != Tok::Slash) rt = ta;
        else if ((ta->kind == TK::Float && ta->floatKind == FloatKind::Extended) || (tb->kind == TK::Float && tb->floatKind == FloatKind::Extended)) rt = types_.extended;
        else if ((ta->kind == TK::Float && ta->floatKind == FloatKind::Currency) || (tb->kind == TK::Float && tb->floatKind == FloatKind::Currency)) rt = types_.currency;
        out.type = rt;
        switch (op) {
        case Tok::Plus: emit(OP_ADD_F); return out;
        case Tok::Minus: emit(OP_SUB_F); return out;
        case Tok::Star: emit(OP_MUL_F); return out;
        case Tok::Slash: emit(OP_DIV_F); return out;
        default: break;
        }
        Op o = cmpOp(OP_EQ_F);
        if (o == OP_NOP) fail();
        emit(o);
        out.type = types_.boolean;
        return out;
    }
    if (!ta->isOrdinal() || !tb->isOrdinal()) fail();
    if (isRelational(op)) {
        bool compatible = ta->kind == tb->kind || (ta->kind == TK::Integer && tb->kind == TK::Integer);
        if (!compatible) errorAt(pos, incompatible(tb, ta));
        emit(cmpOp(OP_EQ_I));
        out.type = types_.boolean;
        // Tells emitCondJumpIfFalse that the last word is an integer comparison and where the
        // right operand's code begins, so that the comparison can merge into a jump.
        out.endsWithIntCompare = true;
        out.cmpRightStart = right.startPc;
        return out;
    }
    // simpleExpression and term handle Boolean or and and before calling here, so from them only
    // xor arrives.
    if (ta->kind == TK::Boolean && tb->kind == TK::Boolean) {
        if (kw == "and") emit(OP_AND_I);
        else if (kw == "or") emit(OP_OR_I);
        else if (kw == "xor") emit(OP_XOR_I);
        else fail();
        out.type = types_.boolean;
        return out;
    }
    if (ta->kind != TK::Integer || tb->kind != TK::Integer) fail();
    out.type = (ta == types_.int64 || tb == types_.int64 || ta->bits == 64 || tb->bits == 64) ? types_.int64 : types_.integer;
    // Cardinal mixed with signed values does not fit 32 bits either way, so the result is Int64.
    // For +, - and * nothing is wrapped here; the width is applied when the value is stored or
    // passed.
    if (ta == types_.cardinal || tb == types_.cardinal) out.type = types_.int64;
    switch (op) {
    case Tok::Plus:
        // The right side must be one OP_PUSHI, two words long. For x + 5 the push is cut off and
        // OP_ADDK_I 5 takes its place, the form that emitWrap and emitStoreSym fuse further.
        if (right.isConst && pc() == right.startPc + 2 && code().code[right.startPc] == OP_PUSHI) {
            int32_t k = code().code[right.startPc + 1];
            code().code.resize(right.startPc);
            emit(OP_ADDK_I, k);
        } else emit(OP_ADD_I);
        return out;
    case Tok::Minus:
        // x - 5 becomes OP_ADDK_I with -5. INT32_MIN is left out because its negation does not fit
        // 32 bits.
        if (right.isConst && pc() == right.startPc + 2 && code().code[right.startPc] == OP_PUSHI && code().code[right.startPc + 1] != INT32_MIN) {
            int32_t k = code().code[right.startPc + 1];
            code().code.resize(right.startPc);
            emit(OP_ADDK_I, -k);
        } else emit(OP_SUB_I);
        return out;
    case Tok::Star: emit(OP_MUL_I); return out;
    default: break;
    }
    if (kw == "div" || kw == "mod") {
        // Division can fail at run time on a zero divisor, so the operator's position is recorded
        // for it.
        markPos(pos);
        emit(kw == "div" ? OP_DIV_I : OP_MOD_I);
    } else if (kw == "and") emit(OP_AND_I);
    else if (kw == "or") emit(OP_OR_I);
    else if (kw == "xor") emit(OP_XOR_I);
    else if (kw == "shl" || kw == "shr") {
        // The left operand's width decides: 64 bits for Int64, else 32 bits, signed as the left operand.
        if (ta->bits == 64) {
            emit(kw == "shl" ? OP_SHL_I : OP_SHR_I);
            out.type = types_.int64;
        } else {
            // Narrower operands are shifted in 32 bits as well, so an unsigned 8-bit 200 shl 8
            // gives 51200 as a Cardinal and is not cut to 8 bits.
            emit(kw == "shl" ? OP_SHL_I32 : OP_SHR_I32, ta->isSigned ? 1 : 0);
            out.type = ta->isSigned ? types_.integer : types_.cardinal;
        }
    } else fail();
    return out;
}

}  // namespace tavric
