// Statements and the control flow of loops, exceptions and exits.

#include "tavric/internal/builtins.h"
#include "tavric/internal/compiler.h"

namespace tavric {

// Parses statements and writes their byte code in the same pass, with no tree in between, so
// forward jumps go out with an open operand that is filled in once the target is known.
// statement() picks a parser by the current token, and those parsers call back into it for nested
// bodies. The stack nests_ records the enclosing loops, try blocks and except bodies; jumpOut()
// walks it to unwind break, continue and exit, and each construct must pop what it pushed.
// lastLine_ is set to -1 where control paths meet, so that the next emitLine() does not take an
// earlier line as still current.
void Compiler::statementList()
{
    statement();
    while (accept(Tok::Semi)) statement();
}

void Compiler::compound()
{
    expectKw("begin");
    statementList();
    expectKw("end");
}

// Leaves the token after the statement for the caller, which decides whether a semicolon, else or
// until belongs to it.
void Compiler::statement()
{
    // Lives until the statement is fully parsed, so nested statements stack their guards.
    DepthGuard guard(depth_, *this);
    SourcePos at = tok_.pos;
    // These tokens end or separate statements. They are not consumed here, since the enclosing
    // construct still has to match them.
    if (tok_.kind == Tok::Semi || isKw("end") || isKw("until") || isKw("except") || isKw("finally") || isKw("else")) {
        emitLine(at);  // an empty statement still gives loops a line to stop at
        return;
    }
    if (tok_.kind != Tok::Ident) error("Statement expected but " + std::string(tok_.kind == Tok::End ? "end of file" : "symbol") + " found");
    if (isKw("begin")) { compound(); return; }
    // While and repeat go before the common emitLine() because they place their own line events:
    // while needs its event inside the loop, and repeat leaves the events to its body and its
    // until line.
    if (isKw("while")) { whileStatement(); return; }
    if (isKw("repeat")) { repeatStatement(); return; }
    emitLine(at);
    if (isKw("if")) ifStatement();
    else if (isKw("repeat")) repeatStatement();
    else if (isKw("for")) forStatement();
    else if (isKw("case")) caseStatement();
    else if (isKw("with")) withStatement();
    else if (isKw("try")) tryStatement();
    else if (isKw("raise")) raiseStatement();
    else if (isKw("goto")) error("'goto' is not supported");
    else if (isReserved(tok_.text)) error("Statement expected but '" + tok_.spelling + "' found");
    else assignmentOrCall();
}

// Parses a designator first and learns only from the next token whether it was an assignment
// target or a call.
void Compiler::assignmentOrCall()
{
    SourcePos at = tok_.pos;
    // break, continue and exit are keywords in effect.
    if (tok_.text == "break" || tok_.text == "continue") {
        Symbol* s = lookup(tok_.text);
        // The words count as jumps only while the lookup still finds the builtin. A script that
        // declares its own symbol called break gets that symbol through the ordinary path below.
        if (s && s->kind == SymKind::Builtin) {
            bool isBreak = tok_.text == "break";
            next();
            jumpOut(isBreak ? 0 : 1);
            return;
        }
    }
    if (tok_.text == "exit") {
        Symbol* s = lookup("exit");
        if (s && s->kind == SymKind::Builtin) {
            next();
            if (accept(Tok::LParen)) {
                if (tok_.kind != Tok::RParen) {
                    // This check comes before the lookup of result, whose type is read without a
                    // null test two lines on.
                    if (!currentDecl_ || !currentDecl_->sig.result) error("Exit with a value is only allowed in functions");
                    Symbol* res = lookup("result");
                    Expr e = expressionOf(res->type);
                    // The value is stored in result before any unwinding starts, so finally blocks
                    // run by jumpOut() come after the store.
                    emitStoreSym(*res);
                    (void)e;
                }
                expect(Tok::RParen, nullptr);
            }
            jumpOut(2);
            return;
        }
    }
    Desig d = designator(true);
    if (tok_.kind == Tok::Assign) {
        next();
        // The token := is already consumed here, so the errors use the saved start of the left
        // side as their position.
        if (d.kind == Desig::ConstVal || d.kind == Desig::TypeName || d.kind == Desig::None || d.kind == Desig::Val)
            errorAt(at, "Left side cannot be assigned to");
        if (d.readOnly) errorAt(at, "Can't assign values to const variable");
        SourcePos rhsAt = tok_.pos;
        // s := s + x ... appends in place.
        if ((d.kind == Desig::Local || d.kind == Desig::Global) && d.type->kind == TK::String) {
            // The reference goes out before the right side is known. For s := s + x the code is
            // first: reference s, load s, load x, concatenate. The append form drops the load of
            // s, turns the concatenation into an append and ends with a pop.
            size_t refPc = pc();
            emit(d.kind == Desig::Local ? OP_REFL : OP_REFG, d.slot);
            size_t rhsStart = pc();
            Expr e = expression();
            int loadOp = d.kind == Desig::Local ? OP_LDL : OP_LDG;
            // All conditions are needed: the chain of concatenations starts by loading this same
            // slot, that load is the first thing the expression emitted, and the last
            // concatenation is the final instruction. If anything followed it, the result would no
            // longer be the plain appended string.
            if (e.spineSlotOp == loadOp && e.spineSlot == d.slot && !e.spineConcats.empty() && e.startPc == rhsStart &&
                e.spineConcats.back() == pc() - 1) {
                auto& c = code().code;
                // Must run before the erase, because the recorded indexes refer to the code with
                // the load still in it.
                for (size_t k : e.spineConcats) c[k] = OP_APPEND_S;
                // Removes two words, the load's opcode and its slot. Jump operands are relative,
                // so jumps wholly inside the moved code stay right, but the position table holds
                // absolute indexes and is shifted below.
                c.erase(c.begin() + static_cast<std::ptrdiff_t>(rhsStart), c.begin() + static_cast<std::ptrdiff_t>(rhsStart + 2));
                for (auto& p : code().positions)
                    if (p.pc > static_cast<int32_t>(rhsStart)) p.pc -= 2;
                // Takes the reference off the stack; the appends have already changed the variable
                // through it.
                emit(OP_POP);
                return;
            }
            // Conversion code is added at the end of the expression, before the two words of the
            // reference are cut out in front of it.
            coerce(e, d.type, rhsAt);
            // Not an append: drop the reference and store plainly.
            auto& c = code().code;
            c.erase(c.begin() + static_cast<std::ptrdiff_t>(refPc), c.begin() + static_cast<std::ptrdiff_t>(refPc + 2));
            for (auto& p : code().positions)
                if (p.pc > static_cast<int32_t>(refPc)) p.pc -= 2;
            storeDesig(d, e, at);
            return;
        }
        Expr e = expression();
        coerce(e, d.type, rhsAt);  // keeps exactRange only where no wrapping is needed
        // The value is on top of the stack by now, already converted to the target's type.
        storeDesig(d, e, at);
        return;
    }
    if (d.kind == Desig::None) return;
    // A function called as a statement leaves its result on the stack. It is popped so that the
    // stack has the same depth before and after the statement.
    if (d.kind == Desig::Val && d.fromCall) {
        emit(OP_POP);
        return;
    }
    if (d.kind == Desig::Prop) error("':=' expected but " + std::string(tok_.kind == Tok::End ? "end of file" : "symbol") + " found");
    errorAt(at, "Illegal expression");
}

void Compiler::ifStatement()
{
    next();
    Expr cond = expressionOf(types_.boolean);
    expectKw("then");
    size_t jElse = emitCondJumpIfFalse(cond);
    // Saved because parsing the then branch moves both fields on.
    int condLine = lastLine_, condFile = lastFile_;
    statement();
    // With nested ifs the inner call sees the else first and takes it, so an else belongs to the
    // nearest open if.
    if (acceptKw("else")) {
        // This jump has to be emitted before jElse is patched. A false condition then lands behind
        // it, at the first instruction of the else branch.
        size_t jEnd = emitJump(OP_JMP);
        patchHere(jElse);
        lastLine_ = condLine;  // the else branch is reached straight from the condition
        lastFile_ = condFile;
        statement();
        patchHere(jEnd);
    } else {
        patchHere(jElse);
    }
    lastLine_ = -1;
}

void Compiler::whileStatement()
{
    SourcePos at = tok_.pos;
    next();
    // Taken before the line event and the condition, so the jump back repeats both.
    size_t top = pc();
    lastLine_ = -1;
    emitLine(at);
    Expr cond = expressionOf(types_.boolean);
    expectKw("do");
    size_t jEnd = emitCondJumpIfFalse(cond);
    // Pushed after the condition, so just the body can register breaks and continues with this
    // loop.
    nests_.push_back(Nest{Nest::Loop, {}, {}, 0, {}});
    statement();  // the condition's line event comes round on every pass
    emitJumpTo(OP_JMP, top);
    patchHere(jEnd);
    Nest n = std::move(nests_.back());
    nests_.pop_back();
    for (size_t j : n.breaks) patchHere(j);
    // A jump operand counts from the word after it. With top at 10 and the operand at 25 the value
    // is 10 - 26 = -16.
    for (size_t j : n.continues) code().code[j] = static_cast<int32_t>(static_cast<int64_t>(top) - static_cast<int64_t>(j + 1));
    lastLine_ = -1;
}

// The body runs at least once, since the condition is tested after it. A begin is not needed
// because statementList() reads up to until.
void Compiler::repeatStatement()
{
    next();
    size_t top = pc();
    nests_.push_back(Nest{Nest::Loop, {}, {}, 0, {}});
    lastLine_ = -1;
    statementList();
    SourcePos untilAt = tok_.pos;
    expectKw("until");
    // A continue lands here and not at top, so it still evaluates the condition.
    size_t condPc = pc();
    emitLine(untilAt);
    Expr cond = expressionOf(types_.boolean);
    size_t back = emitCondJumpIfFalse(cond);
    // A false condition goes back to the body and a true one falls through. With top at 4 and the
    // operand at 20 the value is 4 - 21 = -17.
    code().code[back] = static_cast<int32_t>(static_cast<int64_t>(top) - static_cast<int64_t>(back + 1));
    Nest n = std::move(nests_.back());
    nests_.pop_back();
    for (size_t j : n.breaks) patchHere(j);
    for (size_t j : n.continues) code().code[j] = static_cast<int32_t>(static_cast<int64_t>(condPc) - static_cast<int64_t>(j + 1));
    lastLine_ = -1;
}

// Emits start value, limit, one entry test, the body and a single loop instruction that steps the
// counter and jumps back.
void Compiler::forStatement()
{
    next();
    SourcePos vAt = tok_.pos;
    std::string spelling = tok_.spelling;
    std::string name = expectIdent();
    Symbol* s = lookup(name);
    if (!s) errorAt(vAt, "Unknown identifier '" + spelling + "'");
    // The loop instructions address the counter by local or global slot, so a parameter passed by
    // reference cannot serve, nor can a type that is not ordinal.
    if ((s->kind != SymKind::LocalVar && s->kind != SymKind::GlobalVar) || s->byRef || !s->type->isOrdinal())
        errorAt(vAt, "Illegal counter variable");
    Symbol var = *s;
    var.constVal = Value();
    expect(Tok::Assign, nullptr);
    expressionOf(var.type);
    // The counter is set before the limit is evaluated. In for i := 1 to i + 5 the limit therefore
    // sees i = 1 and becomes 6.
    emitStoreSym(var);
    bool down = false;
    if (acceptKw("downto")) down = true;
    else expectKw("to");
    Expr limitExpr = expressionOf(var.type);
    if (var.type->kind == TK::Integer) wrapToType(limitExpr, var.type);  // the limit is a value of the counter's type
    // The limit is computed once and kept in a hidden local, so changes the body makes to
    // variables used in it do not alter the number of passes.
    int limit = newLocal(types_.int64);
    emit(OP_STL_S, limit);
    expectKw("do");
    bool global = var.kind == SymKind::GlobalVar;
    emit(global ? OP_LDG_S : OP_LDL_S, var.index);
    emit(OP_LDL_S, limit);
    // Tested once on entry: for i := 5 to 3 jumps straight past the loop, and i keeps the start
    // value 5.
    size_t jEnd = emitJump(down ? OP_JLT_I : OP_JGT_I);
    size_t body = pc();
    nests_.push_back(Nest{Nest::Loop, {}, {}, 0, {}});
    lastLine_ = -1;
    statement();
    // Continue lands on the loop instruction, so the counter is still stepped.
    size_t next = pc();
    Op op = down ? (global ? OP_FORDN_G : OP_FORDN_L) : (global ? OP_FORUP_G : OP_FORUP_L);
    emit(op, var.index, limit, 0);
    // The offset is filled in after the emit because it counts from the end of the instruction.
    // With the body at 12 and the instruction in words 20 to 23, pc() is 24 and the offset is 12 -
    // 24 = -12.
    code().code[pc() - 1] = static_cast<int32_t>(static_cast<int64_t>(body) - static_cast<int64_t>(pc()));
    patchHere(jEnd);
    Nest n = std::move(nests_.back());
    nests_.pop_back();
    for (size_t j : n.breaks) patchHere(j);
    for (size_t j : n.continues) code().code[j] = static_cast<int32_t>(static_cast<int64_t>(next) - static_cast<int64_t>(j + 1));
    lastLine_ = -1;
}

// Turns the branches into a chain of comparisons in source order, so where labels overlap the
// first match wins.
void Compiler::caseStatement()
{
    next();
    SourcePos at = tok_.pos;
    Expr sel = expression();
    bool isString = sel.type->kind == TK::String;
    if (!sel.type->isOrdinal() && !isString) errorAt(at, "Ordinal expression expected");
    // The selector is evaluated once and read again from this local for each label, so a call in
    // it has its side effects once.
    int temp = newLocal(sel.type);
    emit(isString ? OP_STL : OP_STL_S, temp);
    expectKw("of");
    std::vector<size_t> ends;
    while (!isKw("else") && !isKw("end")) {
        std::vector<size_t> toBody;
        for (;;) {
            SourcePos lp = tok_.pos;
            TypeRef lt = nullptr;
            Value lo = parseConstValue(lt);
            auto checkLabel = [&](TypeRef t, const Value& v) {
                if (isString) {
                    // A one-character constant may be typed as Char, so it is accepted as a label
                    // for a string selector too.
                    if (t->kind != TK::String && t->kind != TK::Char) errorAt(lp, "String constant expected");
                } else if (!t->isOrdinal() || (t->kind != sel.type->kind && !(t->kind == TK::Integer && sel.type->kind == TK::Integer))) {
                    errorAt(lp, "Constant expression of the selector's type expected");
                }
                (void)v;
            };
            checkLabel(lt, lo);
            auto pushLabel = [&](TypeRef t, const Value& v) {
                // The selector is compared with string instructions here, so a Char label is first
                // turned into a string of length one.
                if (isString && t->kind == TK::Char) {
                    Value sv = Value::ofString(std::string(1, static_cast<char>(v.i)));
                    ownedConsts_.push_back(sv);
                    emitConst(sv, types_.string);
                } else {
                    emitConst(v, t);
                }
            };
            if (accept(Tok::DotDot)) {
                TypeRef ht = nullptr;
                Value hi = parseConstValue(ht);
                checkLabel(ht, hi);
                emit(isString ? OP_LDL : OP_LDL_S, temp);
                pushLabel(lt, lo);
                emit(isString ? OP_GE_S : OP_GE_I);
                // Below the lower bound the second test is skipped. For 3..5 a selector of 2 fails
                // here, 4 passes both tests, and 7 passes this one but fails the next. A range
                // such as 5..3 matches nothing.
                size_t skip = emitJump(OP_JZ);
                emit(isString ? OP_LDL : OP_LDL_S, temp);
                pushLabel(ht, hi);
                emit(isString ? OP_LE_S : OP_LE_I);
                toBody.push_back(emitJump(OP_JNZ));
                patchHere(skip);
            } else {
                emit(isString ? OP_LDL : OP_LDL_S, temp);
                pushLabel(lt, lo);
                emit(isString ? OP_EQ_S : OP_EQ_I);
                toBody.push_back(emitJump(OP_JNZ));
            }
            if (!accept(Tok::Comma)) break;
        }
        expect(Tok::Colon, nullptr);
        // Reached when no label of this branch matched. The label jumps are patched just after it,
        // so they enter the body while this one leads to the next branch.
        size_t nextBranch = emitJump(OP_JMP);
        for (size_t j : toBody) patchHere(j);
        lastLine_ = -1;
        statement();
        // Leaves the case after the body; without it, control would run into the next branch's
        // tests.
        ends.push_back(emitJump(OP_JMP));
        patchHere(nextBranch);
        if (!accept(Tok::Semi)) break;
    }
    lastLine_ = -1;
    if (acceptKw("else") || acceptKw("otherwise")) {
        statementList();
    }
    expectKw("end");
    for (size_t j : ends) patchHere(j);
    lastLine_ = -1;
}

void Compiler::withStatement()
{
    next();
    size_t count = 0;
    std::vector<int> temps;
    for (;;) {
        SourcePos at = tok_.pos;
        Desig d = designator(true);
        if (d.type && d.type->kind == TK::Record) {
            // A record is held by reference, so that assignments in the body reach the record
            // itself.
            materializeRef(d, true);
        } else if (d.type && d.type->kind == TK::Class) {
            // For an object the temporary holds the object value, so a reference is followed first
            // and a plain designator is loaded.
            if (d.kind == Desig::Ref) emit(OP_DEREF);
            else if (d.kind != Desig::Val) loadDesig(d, at);
        } else {
            errorAt(at, "Record or object type expected");
        }
        int temp = newLocal(types_.variant);
        emit(OP_STL, temp);
        // Opened before the next designator is parsed, so in with a, b the second one is read with
        // a already open.
        withs_.emplace_back(temp, d.type);
        temps.push_back(temp);
        ++count;
        if (!accept(Tok::Comma)) break;
    }
    expectKw("do");
    statement();
    for (size_t i = 0; i < count; ++i) withs_.pop_back();
    Value nilv;
    int k = addConstant(nilv);
    // Overwrites the hidden locals with nil after the body, so that they stop holding the record
    // or object.
    for (int t : temps) {
        emit(OP_PUSHK, k);
        emit(OP_STL, t);
    }
}

void Compiler::tryStatement()
{
    next();
    size_t tryAt = pc();
    // Both operands are open: whether finally or except follows, and where it starts, is known
    // only after the body.
    emit(OP_TRY, 0, 0);
    nests_.push_back(Nest{Nest::TryExcept, {}, {}, 0, {}});
    size_t nestIndex = nests_.size() - 1;
    statementList();
    if (isKw("finally")) {
        nests_[nestIndex].kind = Nest::TryFinally;
        next();
        // The handler is removed before the finally block is called, so an exception raised in
        // that block goes to an outer try.
        emit(OP_POPTRY);
        // The finally code exists once. The normal end and each exit from the body call it as a
        // subroutine, and the TRY operand points to it for exceptions.
        nests_[nestIndex].gosubs.push_back(emitJump(OP_GOSUB));
        size_t jEnd = emitJump(OP_JMP);
        Nest n = std::move(nests_.back());
        // Popped before the finally block is parsed, so a break inside that block does not unwind
        // this try a second time.
        nests_.pop_back();
        code().code[tryAt + 1] = static_cast<int32_t>(TryKind::Finally);
        // Counts from the end of the three-word TRY instruction: with TRY at 10 and the block at
        // 40 the offset is 27.
        code().code[tryAt + 2] = static_cast<int32_t>(pc() - (tryAt + 3));
        for (size_t j : n.gosubs) patchHere(j);
        lastLine_ = -1;
        statementList();
        emit(OP_ENDFIN);
        expectKw("end");
        patchHere(jEnd);
        lastLine_ = -1;
        return;
    }
    expectKw("except");
    emit(OP_POPTRY);
    size_t jEnd = emitJump(OP_JMP);
    for (size_t j : nests_.back().gosubs) {
        // Exits from the body were emitted as calls to a finally block. With an except block there
        // is nothing to call, so each becomes a jump by 0, which goes on to the next instruction.
        code().code[j - 1] = OP_JMP;
        code().code[j] = 0;
    }
    nests_.pop_back();
    code().code[tryAt + 1] = static_cast<int32_t>(TryKind::Except);
    code().code[tryAt + 2] = static_cast<int32_t>(pc() - (tryAt + 3));
    // Marks the handler code, so that a bare raise is accepted in it and jumpOut() ends the
    // handled exception before leaving.
    nests_.push_back(Nest{Nest::ExceptBody, {}, {}, 0, {}});
    lastLine_ = -1;
    if (isKw("on")) {
        // on [E:] Exception do statement; every exception is an Exception here.
        std::vector<size_t> done;
        while (acceptKw("on")) {
            // One scope for each handler keeps its exception variable out of the others.
            scopes_.emplace_back();
            std::string first = tok_.spelling;
            expectIdent();
            // The first name is the class unless a colon follows, in which case it was the
            // variable.
            std::string className = first;
            bool named = false;
            if (accept(Tok::Colon)) {
                named = true;
                className = tok_.spelling;
                expectIdent();
            }
            emit(OP_PUSHK, addConstant(ownString(className)));
            emit(OP_CALLB, static_cast<int32_t>(Bi::ExceptionIs), 1);
            size_t nextHandler = emitJump(OP_JZ);
            if (named) {
                // The variable is a record with the message and class name, filled when the
                // handler is entered.
                Type* rec = types_.make(TK::Record, "Exception");
                rec->fields.push_back(Field{"Message", types_.string});
                rec->fields.push_back(Field{"ClassName", types_.string});
                types_.finish(rec);
                int slot = newLocal(rec);
                emit(OP_CALLB, static_cast<int32_t>(Bi::ExceptionRecord), 0);
                emit(OP_STL, slot);
                Symbol& s = declare(toLower(first), first, SymKind::LocalVar, tok_.pos);
                s.type = rec;
                s.index = slot;
            }
            expectKw("do");
            statement();
            scopes_.pop_back();
            done.push_back(emitJump(OP_JMP));
            patchHere(nextHandler);
            lastLine_ = -1;
            if (!accept(Tok::Semi)) break;
        }
        if (acceptKw("else")) statementList();
        else emit(OP_RERAISE);  // no handler took it: on to the next try
        // Finished handlers meet at the ENDEXC below, while the normal path of the try body jumps
        // past it because no exception was being handled.
        for (size_t j : done) patchHere(j);
    } else {
        statementList();
    }
    emit(OP_ENDEXC);
    nests_.pop_back();
    expectKw("end");
    patchHere(jEnd);
    lastLine_ = -1;
}

void Compiler::raiseStatement()
{
    SourcePos at = tok_.pos;
    next();
    if (tok_.kind == Tok::Semi || isKw("end") || isKw("else") || isKw("until")) {
        bool inExcept = false;
        // The whole stack is searched, so a bare raise may also stand in a loop or an inner try
        // within the except block.
        for (auto& n : nests_) inExcept = inExcept || n.kind == Nest::ExceptBody;
        if (!inExcept) errorAt(at, "'raise' without an exception is only allowed in an except block");
        markPos(at);
        emit(OP_RERAISE);
        return;
    }
    // raise Exception.Create(msg) / Exception.CreateFmt(fmt, args) / any EXxx class name
    std::string clsSpelling = tok_.spelling;
    std::string cls = expectIdent();
    expect(Tok::Dot, nullptr);
    SourcePos mp = tok_.pos;
    std::string ctor = expectIdent();
    expect(Tok::LParen, nullptr);
    if (ctor == "create") {
        expressionOf(types_.string);
    } else if (ctor == "createfmt") {
        expressionOf(types_.string);
        expect(Tok::Comma, nullptr);
        Param p{"args", types_.openArrayOfConst, ParamMode::Const};
        passArgument(p, mp);
        // Format replaces the two arguments with one string, so both constructors leave just the
        // message on the stack.
        emit(OP_CALLB, static_cast<int32_t>(Bi::Format), 2);
    } else {
        errorAt(mp, "'Create' expected");
    }
    expect(Tok::RParen, nullptr);
    // The class name goes on top of the message, and both must be there before RAISE.
    emit(OP_PUSHK, addConstant(ownString(clsSpelling)));
    markPos(at);
    emit(OP_RAISE);
    (void)cls;
}

// The kind is 0 for break, 1 for continue and 2 for exit. Walks outward from the innermost
// construct and emits the unwinding code for each one it leaves.
void Compiler::jumpOut(int kind)
{
    SourcePos at = tok_.pos;
    for (size_t i = nests_.size(); i-- > 0;) {
        Nest& n = nests_[i];
        switch (n.kind) {
        case Nest::TryFinally:
        case Nest::TryExcept:
            // Whether the block ends in finally is not known yet; an except block turns the GOSUB into a no-op.
            emit(OP_POPTRY);
            // After the finally block the run comes back to the instruction behind this call,
            // which is the next unwinding step or the final jump.
            n.gosubs.push_back(emitJump(OP_GOSUB));
            break;
        case Nest::ExceptBody:
            emit(OP_ENDEXC);
            break;
        case Nest::Loop:
            // Break and continue end at the nearest loop, so try blocks outside it stay active. A
            // break in a try inside a while gives POPTRY, GOSUB, JMP. Exit passes through loops
            // without emitting anything for them.
            if (kind == 0) { n.breaks.push_back(emitJump(OP_JMP)); return; }
            if (kind == 1) { n.continues.push_back(emitJump(OP_JMP)); return; }
            break;
        }
    }
    if (kind != 2) errorAt(at, kind == 0 ? "BREAK not allowed outside a loop" : "CONTINUE not allowed outside a loop");
    exitJumps_.push_back(emitJump(OP_JMP));
}

}  // namespace tavric
