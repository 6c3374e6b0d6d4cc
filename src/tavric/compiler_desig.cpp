// Designators (variables with their selectors), routine calls and host members.

#include "tavric/internal/builtins.h"
#include "tavric/internal/compiler.h"

namespace tavric {

// Compiles names and what follows them into stack code while putting off the final load or store.
// A name is resolved to a Desig, selectors push the references and indexes that the place needs,
// and then loadDesig reads it or storeDesig writes the value lying above them. The write flag goes
// through the whole walk, since a place to be stored to or passed by reference needs other
// instructions than one that is read. Calls push their arguments in declared order before the call
// instruction. Host properties stay pending until it is known whether the getter or the setter is
// wanted.
Desig Compiler::designator(bool write)
{
    // Indexes and arguments hold expressions, which hold designators again, so this method nests.
    // The guard works on the same depth_ that expression and factor use.
    DepthGuard guard(depth_, *this);
    SourcePos at = tok_.pos;
    // Taken before expectIdent moves to the next token, so that the error messages can show the
    // name as it was written.
    std::string spelling = tok_.spelling;
    std::string name = expectIdent();
    Desig d;
    // Fields and members of the records and objects of enclosing with statements come first.
    for (size_t w = withs_.size(); w-- > 0;) {
        // The index runs down, so the entry pushed last wins: with two entries, 1 is tried before
        // 0.
        auto [slot, wt] = withs_[w];
        if (wt->kind == TK::Record) {
            int k = wt->fieldIndex(name);
            if (k < 0) continue;
            // The slot already holds the record's reference, so a plain load is enough and the
            // field instruction works on the result.
            emit(OP_LDL, slot);
            emit(write ? OP_FLD_W : OP_FLD_R, k);
            d.kind = Desig::Ref;
            d.type = wt->fields[static_cast<size_t>(k)].type;
            selectors(d, write);
            return d;
        }
        if (const ClassInfo* ci = classInfo(wt)) {
            // A name that is neither method nor property goes on to the next entry and then to the
            // symbol lookup. A bare free therefore does not reach the built-in release in
            // hostMember unless the class declares that name.
            if (!ci->findMethod(name) && !ci->findProperty(name)) continue;
            emit(OP_LDL, slot);
            d.kind = Desig::Val;
            d.type = wt;
            hostMember(d, *ci, name, at, write);
            selectors(d, write);
            return d;
        }
    }
    Symbol* s = lookup(name);
    // The switch below dereferences s, so this relies on errorAt not returning.
    if (!s) errorAt(at, "Unknown identifier '" + spelling + "'");
    switch (s->kind) {
    case SymKind::Const:
        // No code is emitted yet. loadDesig or materializeRef pushes the constant once it is
        // needed.
        d.kind = Desig::ConstVal;
        d.type = s->type;
        d.cval = s->constVal;
        break;
    case SymKind::Type:
        d.type = s->type;
        if (s->type->kind == TK::Class && tok_.kind == Tok::Dot) {
            next();
            SourcePos mp = tok_.pos;
            std::string member = expectIdent();
            const ClassInfo* ci = classInfo(s->type);
            const MethodDecl* m = ci ? ci->findMethod(member) : nullptr;
            if (!m || !m->isConstructor) errorAt(mp, "Constructor expected");
            // No object lies under the arguments of a constructor, so the call counts the
            // parameters alone: two parameters give 2, while a method called through hostMember
            // gives 3.
            argumentList(m->sig, mp, tok_.kind == Tok::LParen);
            markPos(mp);
            emit(OP_CALLH, m->hostIndex, static_cast<int32_t>(m->sig.params.size()));
            d.kind = Desig::Val;
            d.fromCall = true;
            break;
        }
        if (tok_.kind == Tok::LParen) {  // type cast
            next();
            SourcePos ep = tok_.pos;
            Expr e = expression();
            expect(Tok::RParen, nullptr);
            TypeRef t = s->type;
            if (t->isOrdinal() && e.type->isOrdinal()) {
                // A narrowing cast keeps the low bits of the target's width, so casting 300 to an
                // unsigned 8-bit type gives 44. Boolean and Enum targets get no instruction here.
                if (t->kind == TK::Integer && t->bits < 64) emitWrap(t->bits, t->isSigned);
                else if (t->kind == TK::Char) emitWrap(8, 0);
            } else if (t->kind == TK::Float && e.type->kind == TK::Integer) {
                emit(OP_I2F);
            } else if (t->isOrdinal() && e.type->kind == TK::Variant) {
                emit(OP_FROMV, static_cast<int32_t>(tagOf(t)));
            } else if (t->kind == TK::String && e.type->kind == TK::Char) {
                emit(OP_C2S);
            } else if (t->kind == TK::Variant) {
                coerce(e, t, ep);
            } else if (e.type->kind == TK::Variant) {
                emit(OP_FROMV, static_cast<int32_t>(tagOf(t)));
            } else if (!assignable(e.type, t) && !sameType(e.type, t)) {
                errorAt(ep, "Invalid type cast");
            }
            // The result is a Val even for a constant operand, so loadDesig does not report it as
            // constant and operators around the cast are not folded.
            d.kind = Desig::Val;
            break;
        }
        // A bare type name returns before selectors. loadDesig reports it when a value was wanted.
        d.kind = Desig::TypeName;
        return d;
    case SymKind::GlobalVar:
        d.kind = Desig::Global;
        d.type = s->type;
        d.slot = s->index;
        break;
    case SymKind::LocalVar:
        // The slot of a by-reference parameter holds a reference and not the value, which is why
        // it has a kind of its own.
        d.kind = s->byRef ? Desig::VarParam : Desig::Local;
        d.type = s->type;
        d.slot = s->index;
        d.readOnly = s->readOnly;
        break;
    case SymKind::Routine: {
        const RoutineDecl& r = *routines_[static_cast<size_t>(s->index)];
        // Inside function F, F := 1 stores into the symbol result. Requiring the assignment token
        // keeps every other use of the name on the path to a call.
        if (write && currentDecl_ == &r && r.sig.result && tok_.kind == Tok::Assign) {
            Symbol* res = lookup("result");
            d.kind = Desig::Local;
            d.type = res->type;
            d.slot = res->index;
            return d;
        }
        if (!write && currentDecl_ == &r && r.sig.result && tok_.kind != Tok::LParen && r.sig.params.empty() == false) {
            errorAt(at, "Not enough actual parameters");
        }
        TypeRef rt = callRoutine(r, at);
        // For a procedure the kind is None and the type null, so selectors rejects a following
        // bracket or dot and loadDesig rejects the call as a value.
        d.kind = rt ? Desig::Val : Desig::None;
        d.type = rt;
        d.fromCall = true;
        break;
    }
    case SymKind::HostFunc: {
        const RoutineDecl& r = *routines_[static_cast<size_t>(s->index)];
        TypeRef rt = callHost(r.index, r.sig, 0, at);
        d.kind = rt ? Desig::Val : Desig::None;
        d.type = rt;
        d.fromCall = true;
        break;
    }
    case SymKind::Builtin: {
        size_t start = pc();
        // builtinCall reports a folded result through builtinIsConst_ and builtinConst_. The flag
        // is cleared before the call and again as soon as it is read, so that a constant found for
        // a built-in among the arguments is not taken for the result of the enclosing one.
        builtinIsConst_ = false;
        TypeRef rt = builtinCall(s->index, at, write);
        if (builtinIsConst_) {
            builtinIsConst_ = false;
            // Cuts off the argument code emitted since start, because loadDesig will push the
            // folded value instead. Without this the arguments would stay on the stack.
            code().code.resize(start);
            d.kind = Desig::ConstVal;
            d.type = rt;
            d.cval = builtinConst_;
            break;
        }
        d.kind = rt ? Desig::Val : Desig::None;
        d.type = rt;
        d.fromCall = true;
        break;
    }
    case SymKind::WriteProc:
        if (!write) errorAt(at, "Procedure has no result");
        writeCall(*s, at);
        d.kind = Desig::None;
        d.fromCall = true;
        return d;
    case SymKind::ReadProc:
        if (!write) errorAt(at, "Procedure has no result");
        readCall(*s, at);
        d.kind = Desig::None;
        d.fromCall = true;
        return d;
    default:
        errorAt(at, "Unknown identifier '" + spelling + "'");
    }
    selectors(d, write);
    return d;
}

// Indexes of an array variable: the indices go on the stack and one instruction
// walks all levels when the element is read, written or referenced.
void Compiler::elementChain(Desig& d, bool write)
{
    // elemGlobal must be taken before kind is overwritten, since it alone remembers afterwards
    // whether the slot is global or local.
    if (d.kind != Desig::Elem) {
        d.elemGlobal = d.kind == Desig::Global;
        d.dims.clear();
        d.kind = Desig::Elem;
    }
    TypeRef t = d.type;
    while (tok_.kind == Tok::LBracket && (t->kind == TK::StaticArray || t->kind == TK::DynArray)) {
        SourcePos at = tok_.pos;
        next();
        for (;;) {
            // The test comes before the next level is added, so a chain can hold 32 levels at
            // most.
            if (d.dims.size() >= 32) errorAt(at, "Too many array dimensions");
            // Remembers where the code of the latest index begins. loadDesig uses it to recognise
            // an index that is a bare local variable.
            d.indexStart = pc();
            if (t->kind == TK::StaticArray) {
                SourcePos ip = tok_.pos;
                Expr ix = expression();
                TypeRef it = t->indexType;
                // A Variant index is converted at run time. Any other index must be ordinal and of
                // the same kind as the declared index type, so a Char cannot index an array
                // declared over integers.
                if (ix.type->kind == TK::Variant) emit(OP_FROMV, static_cast<int32_t>(Tag::Int));
                else if (!ix.type->isOrdinal()) errorAt(ip, "Ordinal expression expected");
                else if (it && ix.type->kind != it->kind && !(ix.type->kind == TK::Integer && it->kind == TK::Integer)) errorAt(ip, incompatibleIndex(ix.type, it));
                // A level is stored as its low bound and its count: array[3..7] gives the pair 3,
                // 5.
                d.dims.emplace_back(t->low, t->count());
            } else if (t->kind == TK::DynArray) {
                expressionOf(types_.int64);
                // A dynamic array starts at 0, and its length is unknown here, so -1 takes the
                // place of the count.
                d.dims.emplace_back(0, -1);
            } else {
                // An index past the array levels: a character of a string element.
                d.type = t;
                markPos(at);
                // The levels so far become one reference before the character index is compiled,
                // leaving the reference below the index. For an array of strings, a[2, 3] means
                // character 3 of element 2.
                materializeRef(d, write);
                expressionOf(types_.integer);
                expect(Tok::RBracket, nullptr);
                if (t->kind != TK::String) errorAt(at, "Array type required");
                if (write) {
                    d.kind = Desig::StrChar;
                    d.type = types_.chr;
                } else {
                    emit(OP_SIDX);
                    d.kind = Desig::Val;
                    d.type = types_.chr;
                }
                return;
            }
            // Moves one level down after a comma as well as after a new bracket, so a[i, j] and
            // a[i][j] build the same dims and the same instruction.
            t = t->elem;
            if (!accept(Tok::Comma)) break;
        }
        expect(Tok::RBracket, nullptr);
        // loadDesig records no position for an Elem, so the bracket's position is noted here,
        // behind the code of the last index.
        markPos(at);
    }
    d.type = t;
}

// Leaves a reference to the place on the stack and sets kind to Ref, so that selectors can walk
// further from it. Values have no place: a Val stays as it is, a ConstVal is pushed, and a Prop is
// read through its getter, all ending as Val. Callers must therefore test kind afterwards before
// they emit OP_DEREF or count on a reference.
void Compiler::materializeRef(Desig& d, bool write)
{
    switch (d.kind) {
    case Desig::Elem:
        // The second operand packs two things: the low bits hold the number of levels and 0x10000
        // marks a write. Two levels for writing give 0x10002. The limit of 32 levels keeps the
        // parts from overlapping.
        emit(d.elemGlobal ? OP_MREF_G : OP_MREF_L, d.slot, static_cast<int32_t>(d.dims.size()) | (write ? 0x10000 : 0), addDimTable(d.dims));
        d.kind = Desig::Ref;
        break;
    case Desig::Local: emit(OP_REFL, d.slot); d.kind = Desig::Ref; break;
    case Desig::Global: emit(OP_REFG, d.slot); d.kind = Desig::Ref; break;
    // The slot itself contains the reference, so it is loaded as it stands. OP_REFL would refer to
    // the parameter's slot and not to the caller's variable.
    case Desig::VarParam: emit(OP_LDL, d.slot); d.kind = Desig::Ref; break;
    case Desig::Ref: case Desig::Val: break;
    case Desig::ConstVal: emitConst(d.cval, d.type); d.kind = Desig::Val; break;
    case Desig::Prop: {
        SourcePos p = tok_.pos;
        loadDesig(d, p);
        d.kind = Desig::Val;
        break;
    }
    default: error("Illegal qualifier");
    }
    (void)write;
}

// Applies brackets and dots one after another until another token comes, keeping kind and type in
// step with what is on the stack. Array variables are gathered by elementChain into one
// instruction, while other arrays and record fields go through a reference, one instruction for
// each step. It returns early for a string character to be written, because reference and index
// must stay on the stack for storeDesig.
void Compiler::selectors(Desig& d, bool write)
{
    for (;;) {
        SourcePos at = tok_.pos;
        if (tok_.kind == Tok::LBracket) {
            if (!d.type) error("Illegal qualifier");
            if (d.type->kind == TK::Class) {
                const ClassInfo* ci = classInfo(d.type);
                const PropertyDecl* p = ci ? ci->defaultProperty() : nullptr;
                if (!p) errorAt(at, "Class has no default property");
                // The object is only read, even when its property will be assigned, so write is
                // passed as false here.
                materializeRef(d, false);
                if (d.kind == Desig::Ref) emit(OP_DEREF);
                next();
                for (size_t i = 0; i < p->indexParams.size(); ++i) {
                    if (i) expect(Tok::Comma, nullptr);
                    expressionOf(p->indexParams[i].type);
                }
                expect(Tok::RBracket, nullptr);
                // No call is emitted yet: the object and its indexes wait on the stack. A store
                // then uses the setter, and a load or a further selector uses the getter.
                d.kind = Desig::Prop;
                d.prop = p;
                d.propArgs = static_cast<int>(p->indexParams.size());
                d.type = p->type;
                continue;
            }
            if (d.type->kind == TK::String) {
                materializeRef(d, write);
                next();
                expressionOf(types_.integer);
                expect(Tok::RBracket, nullptr);
                // Only a reference can be written through. A string that is a mere value, such as
                // a function result, goes on to the read below.
                if (write && d.kind == Desig::Ref) {
                    d.kind = Desig::StrChar;
                    d.type = types_.chr;
                    return;
                }
                markPos(at);
                emit(OP_SIDX);
                d.kind = Desig::Val;
                d.type = types_.chr;
                continue;
            }
            // Only plain variables and their elements fit the one-instruction form. By-reference
            // parameters, open arrays, record fields and function results use the loop further
            // down.
            if ((d.kind == Desig::Local || d.kind == Desig::Global || d.kind == Desig::Elem) &&
                (d.type->kind == TK::StaticArray || d.type->kind == TK::DynArray)) {
                elementChain(d, write);
                continue;
            }
            if (d.type->kind != TK::StaticArray && d.type->kind != TK::DynArray && d.type->kind != TK::OpenArray)
                errorAt(at, "Array type required");
            materializeRef(d, write);
            next();
            for (;;) {
                // The type is tested afresh after every comma, so one pair of brackets can pass
                // several array levels and end in a string.
                if (d.type->kind == TK::String) {
                    expressionOf(types_.integer);
                    markPos(at);
                    if (write && d.kind == Desig::Ref) {
                        expect(Tok::RBracket, nullptr);
                        d.kind = Desig::StrChar;
                        d.type = types_.chr;
                        return;
                    }
                    emit(OP_SIDX);
                    d.kind = Desig::Val;
                    d.type = types_.chr;
                } else if (d.type->kind == TK::StaticArray) {
                    SourcePos ip = tok_.pos;
                    Expr ix = expression();
                    TypeRef it = d.type->indexType;
                    if (!ix.type->isOrdinal() && ix.type->kind != TK::Variant) errorAt(ip, "Ordinal expression expected");
                    if (ix.type->kind == TK::Variant) emit(OP_FROMV, static_cast<int32_t>(Tag::Int));
                    else if (it && ix.type->kind != it->kind && !(ix.type->kind == TK::Integer && it->kind == TK::Integer)) errorAt(ip, incompatibleIndex(ix.type, it));
                    // Recorded after the index is compiled, since the index may have recorded
                    // positions of its own, and a failing bounds check belongs to this bracket.
                    markPos(at);
                    emit(write ? OP_IDX_W : OP_IDX_R, addDimTable({{d.type->low, d.type->count()}}));
                    d.type = d.type->elem;
                } else if (d.type->kind == TK::DynArray || d.type->kind == TK::OpenArray) {
                    expressionOf(types_.int64);
                    markPos(at);
                    emit(write ? OP_DIDX_W : OP_DIDX_R);
                    d.type = d.type->elem;
                } else {
                    errorAt(at, "Array type required");
                }
                if (!accept(Tok::Comma)) break;
            }
            expect(Tok::RBracket, nullptr);
            continue;
        }
        if (tok_.kind == Tok::Dot) {
            if (!d.type) error("Illegal qualifier");
            next();
            SourcePos mp = tok_.pos;
            std::string spelling = tok_.spelling;
            std::string member = expectIdent();
            if (d.type->kind == TK::Record) {
                int k = d.type->fieldIndex(member);
                if (k < 0) errorAt(mp, "Unknown record field '" + spelling + "'");
                // kind stays as materializeRef leaves it: a field reached through a reference is
                // still a Ref and can be stored to, while a field of a function result is a Val,
                // which storeDesig rejects.
                materializeRef(d, write);
                emit(write ? OP_FLD_W : OP_FLD_R, k);
                d.type = d.type->fields[static_cast<size_t>(k)].type;
                continue;
            }
            if (const ClassInfo* ci = classInfo(d.type)) {
                materializeRef(d, false);
                if (d.kind == Desig::Ref) emit(OP_DEREF);
                d.kind = Desig::Val;
                hostMember(d, *ci, member, mp, write);
                continue;
            }
            errorAt(mp, "Record, object or class type required");
        }
        if (tok_.kind == Tok::Caret) error("Pointers are not supported");
        return;
    }
}

std::string Compiler::incompatibleIndex(TypeRef got, TypeRef expected)
{
    return "Incompatible types: got '" + typeName(got) + "' expected '" + typeName(expected) + "'";
}

// The object is on the stack; a member call or property access follows.
void Compiler::hostMember(Desig& d, const ClassInfo& ci, const std::string& name, SourcePos pos, bool write)
{
    // Built-in release of the object, used when the class declares no method of that name. The
    // object is its one argument and there is no result.
    if (name == "free" && !ci.findMethod(name)) {
        markPos(pos);
        emit(OP_CALLB, static_cast<int32_t>(Bi::FreeObj), 1);
        d.kind = Desig::None;
        d.type = nullptr;
        d.fromCall = true;
        return;
    }
    if (const MethodDecl* m = ci.findMethod(name)) {
        if (m->isConstructor) errorAt(pos, "Constructors are called on the class");
        // The 1 counts the object that already lies below the arguments.
        TypeRef rt = callHost(m->hostIndex, m->sig, 1, pos);
        d.kind = rt ? Desig::Val : Desig::None;
        d.type = rt;
        d.fromCall = true;
        return;
    }
    const PropertyDecl* p = ci.findProperty(name);
    if (!p) errorAt(pos, "Unknown identifier '" + name + "'");
    int args = 0;
    // An indexed property needs all its indexes here. They are pushed above the object, in the
    // order the property declares them.
    if (!p->indexParams.empty()) {
        expect(Tok::LBracket, nullptr);
        for (size_t i = 0; i < p->indexParams.size(); ++i) {
            if (i) expect(Tok::Comma, nullptr);
            expressionOf(p->indexParams[i].type);
        }
        expect(Tok::RBracket, nullptr);
        args = static_cast<int>(p->indexParams.size());
    }
    d.kind = Desig::Prop;
    d.prop = p;
    d.propArgs = args;
    d.type = p->type;
    // For obj.P := x the property stays pending, so that the setter finds object and indexes on
    // the stack. In obj.P.Q := x a dot follows P, so P is read at once and the walk goes on from
    // its value.
    if (!write || tok_.kind != Tok::Assign) {
        // Read now unless it is assigned to.
        if (tok_.kind == Tok::Assign) return;
        Expr e = loadDesig(d, pos);
        d.kind = Desig::Val;
        d.type = e.type;
    }
}

// Emits what turns the designator into a value on top of the stack and describes it in an Expr.
// References, indexes or the object that the kind needs must already be there. d.kind is left
// unchanged, so callers that continue with the value set it to Val themselves.
Expr Compiler::loadDesig(Desig& d, SourcePos pos)
{
    Expr e;
    e.type = d.type;
    // A value read from storage lies within the range of its declared type, which lets
    // fitsWithoutWrap leave out a wrap. Properties and call results do not get this mark.
    e.exactRange = d.kind == Desig::Local || d.kind == Desig::Global || d.kind == Desig::VarParam || d.kind == Desig::Ref || d.kind == Desig::Elem;
    switch (d.kind) {
    case Desig::Local:
        // Types that are not managed use the _S forms. These are also the forms that the fused
        // instructions look for, here and in emitCondJumpIfFalse and emitStoreSym.
        emit(d.type->isManaged() ? OP_LDL : OP_LDL_S, d.slot);
        break;
    case Desig::Global:
        emit(d.type->isManaged() ? OP_LDG : OP_LDG_S, d.slot);
        break;
    case Desig::VarParam:
        emit(OP_LDV, d.slot);
        break;
    case Desig::Ref:
        emit(OP_DEREF);
        break;
    case Desig::Elem: {
        auto& c = code().code;
        // A load of a local takes two words, so an index starting two words before the end with
        // OP_LDL_S is a bare local. For a[i + 1] the code is longer, and for a[5] it starts with
        // another opcode, so both use the general form.
        if (d.dims.size() == 1 && d.indexStart + 2 == c.size() && c[d.indexStart] == OP_LDL_S) {
            // a[i] with a local index: one instruction
            int32_t local = c[d.indexStart + 1];
            c.resize(d.indexStart);
            emit(d.elemGlobal ? OP_AGET_GL : OP_AGET_LL, d.slot, local, addDimTable(d.dims));
            break;
        }
        emit(d.elemGlobal ? OP_MLOAD_G : OP_MLOAD_L, d.slot, static_cast<int32_t>(d.dims.size()), addDimTable(d.dims));
        break;
    }
    case Desig::Val:
        break;
    case Desig::StrChar:
        emit(OP_SIDX);
        break;
    case Desig::Prop:
        // A negative index means that there is no getter. The call counts the property's indexes
        // plus the object: one index gives 2.
        if (d.prop->getter < 0) errorAt(pos, "Property is write-only");
        markPos(pos);
        emit(OP_CALLH, d.prop->getter, d.propArgs + 1);
        break;
    case Desig::ConstVal:
        // A constant is described in cval and also pushed. Folding later cuts the code back to
        // startPc and pushes a new value, so the two must agree.
        e.isConst = true;
        e.cval = d.cval;
        emitConst(d.cval, d.type);
        break;
    case Desig::TypeName:
        errorAt(pos, "Expression expected but type identifier found");
    default:
        errorAt(pos, "Expression expected but procedure call found");
    }
    return e;
}

// Whether storing `value` in an integer of type t needs no wrapping to t's width: a value
// read from a variable of a type that fits, or a constant within t's range.
static bool fitsWithoutWrap(const Expr& value, TypeRef t)
{
    // Only integers below 64 bits can need a wrap.
    if (t->kind != TK::Integer || t->bits >= 64) return true;
    // A constant is judged by its value: 200 fits an unsigned 8-bit type, 300 does not.
    if (value.isConst && value.cval.kind == VK::Int) return storageHolds(t, value.cval.i);
    // coerce() keeps exactRange only when the value's own type fits t.
    return value.exactRange && value.type && value.type->kind == TK::Integer && storageFits(value.type, t);
}

// Reading t->bits is in order for any type, because fitsWithoutWrap returns true for everything
// that is not an integer.
void Compiler::wrapToType(const Expr& value, TypeRef t)
{
    if (!fitsWithoutWrap(value, t)) emitWrap(t->bits, t->isSigned);
}

// Stores the value on top of the stack into the place whose reference, indexes or object lie below
// it. The value must already have been coerced to the place's type, as only narrowing and rounding
// happen here.
void Compiler::storeDesig(Desig& d, Expr value, SourcePos pos)
{
    TypeRef t = d.type;
    bool wrap = !fitsWithoutWrap(value, t);
    switch (d.kind) {
    case Desig::Local: case Desig::Global: case Desig::VarParam: {
        // A temporary symbol lets plain variables share emitStoreSym with its fused stores. That
        // method does its own narrowing, so wrap is not used here.
        Symbol s;
        s.kind = d.kind == Desig::Global ? SymKind::GlobalVar : SymKind::LocalVar;
        s.type = t;
        s.index = d.slot;
        s.byRef = d.kind == Desig::VarParam;
        // SIZE_MAX matches no code offset, so a constant value cannot be taken for the x := x + k
        // pattern.
        emitStoreSym(s, value.isConst ? SIZE_MAX : value.startPc);
        break;
    }
    case Desig::Ref:
        if (wrap) emitWrap(t->bits, t->isSigned);
        // Values are computed as general floats, so the precision of a Single or Currency place is
        // applied just before the store.
        if (t->kind == TK::Float && t->floatKind == FloatKind::Single) emit(OP_TOSINGLE);
        if (t->kind == TK::Float && t->floatKind == FloatKind::Currency) emit(OP_TOCURR);
        emit(OP_STORE);
        break;
    case Desig::Elem:
        if (wrap) emitWrap(t->bits, t->isSigned);
        if (t->kind == TK::Float && t->floatKind == FloatKind::Single) emit(OP_TOSINGLE);
        if (t->kind == TK::Float && t->floatKind == FloatKind::Currency) emit(OP_TOCURR);
        // The indexes are used only now, after the value has been computed, so the position is
        // recorded again for a failing bounds check.
        markPos(pos);
        emit(d.elemGlobal ? OP_MSTORE_G : OP_MSTORE_L, d.slot, static_cast<int32_t>(d.dims.size()), addDimTable(d.dims));
        break;
    case Desig::StrChar:
        markPos(pos);
        emit(OP_SSET);
        break;
    case Desig::Prop:
        // A setter takes the object, the indexes and the new value, hence 2 more than propArgs:
        // one index gives 3.
        if (d.prop->setter < 0) errorAt(pos, "Property is read-only");
        markPos(pos);
        emit(OP_CALLH, d.prop->setter, d.propArgs + 2);
        break;
    default:
        errorAt(pos, "Left side cannot be assigned to");
    }
    (void)value;
}

// ---------------------------------------------------------------- calls

void Compiler::passArgument(const Param& p, SourcePos pos)
{
    SourcePos at = tok_.pos;
    if (p.byRef()) {
        // A by-reference argument must name a place, so it is parsed as a designator and not as an
        // expression.
        if (tok_.kind != Tok::Ident) errorAt(at, "Variable identifier expected");
        Desig d = designator(true);
        if (d.kind == Desig::Local || d.kind == Desig::Global || d.kind == Desig::VarParam || d.kind == Desig::Elem) {
            if (d.readOnly) errorAt(at, "Can't assign values to const variable");
            // Leaves the variable's reference on the stack as the argument, in place of its value.
            materializeRef(d, true);
        } else if (d.kind != Desig::Ref) {
            errorAt(at, "Variable identifier expected");
        }
        // Integers of different widths are accepted for each other, and so are floats. An open
        // array parameter takes whatever assignable allows.
        bool ok = sameType(d.type, p.type) || (d.type->kind == TK::Integer && p.type->kind == TK::Integer) ||
                  (d.type->kind == TK::Float && p.type->kind == TK::Float) ||
                  (p.type->kind == TK::OpenArray && assignable(d.type, p.type));
        if (!ok) errorAt(at, "Types of actual and formal var parameters must be identical");
        return;
    }
    // A bracketed list becomes an array on the spot. Each item is coerced to the element type, and
    // OP_MKARR collects the n values from the stack. An empty list gives n = 0.
    if (p.type->kind == TK::OpenArray && tok_.kind == Tok::LBracket) {
        next();
        int n = 0;
        while (tok_.kind != Tok::RBracket) {
            if (n) expect(Tok::Comma, nullptr);
            expressionOf(p.type->elem);
            ++n;
        }
        next();
        emit(OP_MKARR, n);
        return;
    }
    Expr e = expressionOf(p.type);
    // An integer parameter holds its type's width, as an assignment would.
    if (p.type->kind == TK::Integer) wrapToType(e, p.type);
    (void)pos;
}

// Compiles the arguments from left to right. Parentheses may be left out, which is the same as an
// empty pair and passes only when there are no parameters.
void Compiler::argumentList(const Signature& sig, SourcePos pos, bool hasParens)
{
    size_t n = 0;
    if (hasParens) {
        expect(Tok::LParen, nullptr);
        while (tok_.kind != Tok::RParen) {
            if (n) expect(Tok::Comma, nullptr);
            // Must come before the next line, which would otherwise index past the end of
            // sig.params.
            if (n >= sig.params.size()) error("Too many actual parameters");
            passArgument(sig.params[n], pos);
            ++n;
        }
        next();
    }
    if (n < sig.params.size()) errorAt(pos, "Not enough actual parameters");
}

TypeRef Compiler::callRoutine(const RoutineDecl& r, SourcePos pos)
{
    argumentList(r.sig, pos, tok_.kind == Tok::LParen);
    // Recorded after the arguments, whose own code may have left later positions, so that an error
    // in the call points at the call.
    markPos(pos);
    emit(OP_CALL, r.index, static_cast<int32_t>(r.sig.params.size()));
    return r.sig.result;
}

// selfArgs counts what the caller has already pushed below the arguments: 0 for a plain host
// function, 1 for a method's object. A method with two parameters is thus called with 3.
TypeRef Compiler::callHost(int hostIndex, const Signature& sig, int selfArgs, SourcePos pos)
{
    argumentList(sig, pos, tok_.kind == Tok::LParen);
    markPos(pos);
    emit(OP_CALLH, hostIndex, static_cast<int32_t>(sig.params.size()) + selfArgs);
    return sig.result;
}

// Writeln-like host procedures: any scalar arguments, each with an optional :width[:precision].
void Compiler::writeCall(const Symbol& s, SourcePos pos)
{
    int parts = 0;
    if (accept(Tok::LParen)) {
        // Each argument is formatted to text and joined to the text before it, so the host
        // receives a single string. Three arguments need three OP_WFMT and two OP_ADD_S.
        while (tok_.kind != Tok::RParen) {
            if (parts) expect(Tok::Comma, nullptr);
            SourcePos at = tok_.pos;
            Expr e = expression();
            Tag tag = tagOf(e.type);
            if (tag == Tag::Other) errorAt(at, "Can't write variables of this type");
            // Bit 1 says that a width lies on the stack above the value, bit 2 that a precision
            // follows it: x:8 gives 1 and x:8:2 gives 3.
            int flags = 0;
            if (accept(Tok::Colon)) {
                expressionOf(types_.integer);
                flags |= 1;
                if (accept(Tok::Colon)) {
                    expressionOf(types_.integer);
                    flags |= 2;
                }
            }
            emit(OP_WFMT, static_cast<int32_t>(tag), flags, e.type->enumTable);
            if (parts) emit(OP_ADD_S);
            ++parts;
        }
        next();
    }
    // The host call below takes one argument in every case, so a string is pushed even when
    // nothing is to be written.
    if (!parts) emit(OP_PUSHK, addConstant(Value::ofString("")));
    markPos(pos);
    emit(OP_CALLH, s.index, 1);
}

// Readln-like host procedures: the host returns a line; an optional variable receives it.
void Compiler::readCall(const Symbol& s, SourcePos pos)
{
    bool hasVar = false;
    Desig d;
    if (accept(Tok::LParen)) {
        if (tok_.kind != Tok::RParen) {
            // The variable is parsed before the host call, so its reference or indexes lie below
            // the line that the host returns, as storeDesig expects.
            d = designator(true);
            if (d.kind == Desig::Local || d.kind == Desig::Global || d.kind == Desig::VarParam || d.kind == Desig::Elem) {
            } else if (d.kind != Desig::Ref && d.kind != Desig::StrChar) {
                error("Variable identifier expected");
            }
            hasVar = true;
        }
        expect(Tok::RParen, nullptr);
    }
    markPos(pos);
    emit(OP_CALLH, s.index, 0);
    if (!hasVar) {
        // The returned line has to leave the stack when no variable receives it.
        emit(OP_POP);
        return;
    }
    Tag tag = tagOf(d.type);
    if (tag == Tag::Other || tag == Tag::Variant || tag == Tag::Enum) error("Can't read variables of this type");
    emit(OP_READV, static_cast<int32_t>(tag));
    // Only the type is filled in. Nothing claims that the value is in range, so a number read into
    // a narrow integer is wrapped on its way to storage.
    Expr e;
    e.type = d.type;
    storeDesig(d, e, pos);
}

}  // namespace tavric
