// Program structure, declarations, types and routine headers.

#include <cctype>
#include <set>

#include "tavric/internal/builtins.h"
#include "tavric/internal/compiler.h"
#include "tavric/internal/external_call.h"

namespace tavric {

namespace {
// Reads a script from its first token to the final end and turns declarations into symbols, types,
// global slots and routine code. compileProgram drives it: it fills a scope with the built-in
// names, a second with what the host offers, and opens a third for the script's globals, and a
// routine adds one for its parameters and locals. The parse methods share the current token, the
// scope stack and the number of the current routine, and they report errors by throwing. Types
// have to be filled in before types_.finish is called on them, and constant values are copied
// before the program keeps them. Checks that need the whole script, such as forward routines
// without a body, come last.
constexpr int kMaxNesting = 150;
// 4194304 elements for one array declaration, counted over its dimensions together.
constexpr int64_t kMaxStaticElements = 1 << 22;

const std::set<std::string>& reservedWords()
{
    // The words are in lower case, so a name has to be lowered before it is looked up here.
    static const std::set<std::string> words = {
        "and", "array", "as", "asm", "begin", "case", "class", "const", "constructor", "destructor", "div", "do",
        "downto", "else", "end", "except", "exports", "file", "finalization", "finally", "for", "function", "goto",
        "if", "implementation", "in", "inherited", "initialization", "inline", "interface", "is", "label", "library",
        "mod", "nil", "not", "object", "of", "or", "packed", "procedure", "program", "property", "raise", "record",
        "repeat", "resourcestring", "set", "shl", "shr", "then", "threadvar", "to", "try", "type", "unit", "until",
        "uses", "var", "while", "with", "xor"};
    return words;
}
}  // namespace

Compiler::DepthGuard::DepthGuard(int& depth, const Compiler& c) : d(depth)
{
    // Recursive methods such as parseType and constInitializer hold a guard on the same counter. A
    // deeply nested script thus ends in a normal error message before it can exhaust the C++
    // stack.
    if (++d > kMaxNesting) c.error("Program nested too deeply");
}

// The search goes from the class itself up through its parents, so a method declared lower down
// hides one of the same name above it. The name must be given in lower case, and null means that
// no class in the chain has it.
const MethodDecl* ClassInfo::findMethod(const std::string& lower) const
{
    for (const ClassInfo* c = this; c; c = c->parent)
        for (const auto& m : c->methods)
            if (m.name == lower) return &m;
    return nullptr;
}

const PropertyDecl* ClassInfo::findProperty(const std::string& lower) const
{
    for (const ClassInfo* c = this; c; c = c->parent)
        for (const auto& p : c->properties)
            if (p.name == lower) return &p;
    return nullptr;
}

// The nearest class that has a default property wins over its parents. Null tells that objects of
// this class can't be indexed directly.
const PropertyDecl* ClassInfo::defaultProperty() const
{
    for (const ClassInfo* c = this; c; c = c->parent)
        for (const auto& p : c->properties)
            if (p.isDefault) return &p;
    return nullptr;
}

Compiler::Compiler(Engine& engine, Program& program, Preprocessor& pp, std::vector<CompilerMessage>& messages)
    : engine_(engine), program_(program), pp_(pp), messages_(messages)
{
}

Compiler::~Compiler()
{
    // Values in ownedConsts_ die with the compiler, so whatever outlives it has to hold a copy
    // made with copyOf.
    for (auto& v : ownedConsts_) v.release();
}

// ---------------------------------------------------------------- tokens

void Compiler::next()
{
    // Asked at each step to the next token, so a host can stop the compile of a long script
    // midway. The stopped flag sets this apart from an error in the script.
    if (engine_.stopRequested()) {
        CompileError stopped(tok_.pos, "Compilation stopped");
        stopped.stopped = true;
        throw stopped;
    }
    // A token already read by peek comes first. Going to the preprocessor here would lose it.
    if (haveAhead_) {
        tok_ = std::move(ahead_);
        haveAhead_ = false;
        return;
    }
    tok_ = pp_.next();
}

// Looks one token past the current one without moving on. Calling it again gives the same token,
// until next() takes it.
const Token& Compiler::peek()
{
    if (!haveAhead_) {
        ahead_ = pp_.next();
        haveAhead_ = true;
    }
    return ahead_;
}

// Moves on just when the kind matches, so that callers can test for an optional token and consume
// it in one step.
bool Compiler::accept(Tok k)
{
    if (tok_.kind != k) return false;
    next();
    return true;
}

bool Compiler::acceptKw(const char* kw)
{
    if (!isKw(kw)) return false;
    next();
    return true;
}

static const char* tokText(Tok k)
{
    switch (k) {
    case Tok::Semi: return "';'";
    case Tok::Colon: return "':'";
    case Tok::Comma: return "','";
    case Tok::Dot: return "'.'";
    case Tok::LParen: return "'('";
    case Tok::RParen: return "')'";
    case Tok::LBracket: return "'['";
    case Tok::RBracket: return "']'";
    case Tok::Eq: return "'='";
    case Tok::Assign: return "':='";
    case Tok::DotDot: return "'..'";
    case Tok::Ident: return "identifier";
    default: return "symbol";
    }
}

static std::string describe(const Token& t)
{
    switch (t.kind) {
    case Tok::End: return "end of file";
    case Tok::Ident: return "'" + t.spelling + "'";
    case Tok::IntLit: return "'" + std::to_string(t.ival) + "'";
    case Tok::FloatLit: return "number";
    case Tok::StrLit: return "string constant";
    default: return tokText(t.kind);
    }
}

void Compiler::expect(Tok k, const char* what)
{
    // The parameter what replaces the standard text of the token in the message, and null selects
    // the standard text.
    if (tok_.kind != k) error(std::string(what ? what : tokText(k)) + " expected but " + describe(tok_) + " found");
    next();
}

void Compiler::expectKw(const char* kw)
{
    if (!isKw(kw)) {
        std::string up(kw);
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // which a plain char can hold.
        for (auto& c : up) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        error("'" + up + "' expected but " + describe(tok_) + " found");
    }
    next();
}

std::string Compiler::expectIdent()
{
    // Reserved words arrive as identifier tokens too, so they have to be turned away here.
    if (tok_.kind != Tok::Ident || isReserved(tok_.text)) error("Identifier expected but " + describe(tok_) + " found");
    // This is the lowered text. Callers that need the name as written, for messages or symbols,
    // have to save tok_.spelling before the call.
    std::string s = tok_.text;
    next();
    return s;
}

void Compiler::error(const std::string& text) const { throw CompileError(tok_.pos, text); }
void Compiler::errorAt(SourcePos pos, const std::string& text) const { throw CompileError(pos, text); }

void Compiler::warn(SourcePos pos, MessageKind kind, const std::string& text)
{
    // A warning is added to the list and the compile goes on, unlike error, which throws. The file
    // number in pos has to be one the preprocessor knows, as it is used as an index.
    CompilerMessage m;
    m.kind = kind;
    m.file = pp_.fileNames()[static_cast<size_t>(pos.file)];
    m.line = pos.line;
    m.column = pos.col;
    m.text = text;
    messages_.push_back(std::move(m));
}

bool Compiler::isReserved(const std::string& lower) const { return reservedWords().count(lower) > 0; }

// ---------------------------------------------------------------- symbols

Symbol* Compiler::lookup(const std::string& lower)
{
    // Goes from the innermost scope outward, so a local hides a global, and a global hides a host
    // or built-in name. Null means that the name is unknown, and the caller decides whether that
    // is an error.
    for (size_t i = scopes_.size(); i-- > 0;) {
        auto it = scopes_[i].find(lower);
        if (it != scopes_[i].end()) return &it->second;
    }
    return nullptr;
}

Symbol& Compiler::declare(const std::string& lower, const std::string& spelling, SymKind kind, SourcePos pos)
{
    auto& scope = scopes_.back();
    // Just the innermost scope is checked, which allows a name to be declared again in an inner
    // scope. A script may so reuse the name of a built-in.
    if (scope.count(lower)) errorAt(pos, "Duplicate identifier '" + spelling + "'");
    // The entry starts out empty apart from kind and spelling. The caller fills in the type, index
    // or value that its kind needs.
    Symbol& s = scope[lower];
    s.kind = kind;
    s.spelling = spelling;
    return s;
}

void Compiler::setupSystem()
{
    // This is the outermost scope, so lookup reaches these names last.
    scopes_.emplace_back();
    // Names registered with the same type object are the same type, as with Integer and LongInt.
    // They aren't merely compatible.
    auto type = [&](const char* name, TypeRef t) {
        Symbol& s = scopes_.back()[toLower(name)];
        s.kind = SymKind::Type;
        s.type = t;
        s.spelling = name;
    };
    type("Integer", types_.integer); type("LongInt", types_.integer); type("Cardinal", types_.cardinal);
    type("LongWord", types_.cardinal); type("Int64", types_.int64); type("Byte", types_.byte);
    type("ShortInt", types_.shortint); type("Word", types_.word); type("SmallInt", types_.smallint);
    type("UInt64", types_.uint64); type("NativeInt", types_.int64); type("DWord", types_.cardinal);
    type("Boolean", types_.boolean); type("Char", types_.chr); type("AnsiChar", types_.chr); type("WideChar", types_.chr);
    type("string", types_.string); type("AnsiString", types_.string); type("WideString", types_.string);
    type("UnicodeString", types_.string); type("ShortString", types_.string); type("PChar", types_.string);
    type("Single", types_.single); type("Double", types_.dbl); type("Real", types_.dbl);
    type("Extended", types_.extended); type("Currency", types_.currency); type("TDateTime", types_.dbl);
    type("Variant", types_.variant);
    auto constant = [&](const char* name, Value v, TypeRef t) {
        Symbol& s = scopes_.back()[toLower(name)];
        s.kind = SymKind::Const;
        s.type = t;
        s.constVal = v;
        s.spelling = name;
    };
    constant("True", Value::ofInt(1, Sub::Bool), types_.boolean);
    constant("False", Value::ofInt(0, Sub::Bool), types_.boolean);
    constant("MaxInt", Value::ofInt(INT32_MAX), types_.integer);
    constant("MaxLongInt", Value::ofInt(INT32_MAX), types_.integer);
    {
        // nil has a type of its own, so that it isn't bound to one class or array type.
        Value nilv;
        nilv.kind = VK::Empty;
        constant("nil", nilv, types_.nil);
    }
    // Enumerations the built-ins take.
    auto enumeration = [&](const char* typeName, std::vector<const char*> names) {
        Type* t = types_.make(TK::Enum, typeName);
        // The number of this table goes into the type, so that running code can turn an ordinal
        // into its name. The names stand in the table in the order of their ordinals.
        t->enumTable = static_cast<int>(program_.enumTypes.size());
        program_.enumTypes.emplace_back();
        for (size_t i = 0; i < names.size(); ++i) {
            constant(names[i], Value::ofInt(static_cast<int64_t>(i)), t);
            t->enumNames.push_back(names[i]);
            program_.enumTypes.back().push_back(names[i]);
        }
        t->low = 0;
        // With two names the ordinals are 0 and 1, so the highest is the count less one.
        t->high = static_cast<int64_t>(names.size()) - 1;
        types_.finish(t);
        type(typeName, t);
        return t;
    };
    TypeRef flag = enumeration("TReplaceFlag", {"rfReplaceAll", "rfIgnoreCase"});
    // StringReplace takes its options as a set of these flags.
    Type* flags = types_.make(TK::Set, "TReplaceFlags");
    flags->elem = flag;
    types_.finish(flags);
    type("TReplaceFlags", flags);
    enumeration("TFloatFormat", {"ffGeneral", "ffExponent", "ffFixed", "ffNumber", "ffCurrency"});
    enumeration("TPSError", {"ErNoError", "erCannotImport", "erInvalidType", "ErInternalError", "erInvalidHeader", "erInvalidOpcode",
                             "erInvalidOpcodeParameter", "erNoMainProc", "erOutOfGlobalVarsRange", "erOutOfProcRange", "ErOutOfRange",
                             "erOutOfStackRange", "ErTypeMismatch", "erUnexpectedEof", "erVersionError", "ErDivideByZero", "ErMathError",
                             "erCouldNotCallProc", "erOutofRecordRange", "erOutOfMemory", "erException", "erNullPointerException",
                             "erNullVariantError", "erInterfaceNotSupported", "erCustomError"});
    for (int b = 0; b < static_cast<int>(Bi::Count_); ++b) {
        std::string n = builtinName(static_cast<Bi>(b));
        // These names stay out of reach of scripts. Several are variants that builtinCall picks by
        // operand type, such as LengthArr when Length is given an array.
        if (n == "AbsF" || n == "SqrF" || n == "CopyArr" || n == "FmtS" || n == "FmtChr" || n == "SetLengthArr" ||
            n == "LengthArr" || n == "FloatToInt")
            continue;
        Symbol& s = scopes_.back()[toLower(n)];
        s.kind = SymKind::Builtin;
        // builtinCall casts this number back to Bi.
        s.index = b;
        s.spelling = n;
    }
}

// Parses a host declaration such as "function Map(const x,y,z,layer,datatype: Integer): Integer".
Signature Compiler::parseDeclarationText(const std::string& text, std::string& name, bool& isFunction, std::string& kindWord)
{
    // The text gets a lexer of its own, so the current token and the lookahead of the script
    // aren't disturbed. The name and the leading word come back in lower case through the
    // reference parameters.
    Lexer lx(text, 0);
    auto bad = [&]() -> CompileError { return CompileError(SourcePos{}, "Invalid host declaration '" + text + "'"); };
    Token t = lx.next();
    if (t.kind != Tok::Ident) throw bad();
    kindWord = t.text;
    isFunction = kindWord == "function";
    if (kindWord != "function" && kindWord != "procedure" && kindWord != "constructor" && kindWord != "property") throw bad();
    t = lx.next();
    if (t.kind != Tok::Ident) throw bad();
    name = t.text;
    Signature sig;
    auto typeByName = [&](const Token& tt) -> TypeRef {
        if (tt.kind != Tok::Ident) throw bad();
        Symbol* s = lookup(tt.text);
        if (s && s->kind == SymKind::Type) return s->type;
        // Null stands for the word array, whose element type comes later in the text. The caller
        // has to deal with it, and an unknown name throws here.
        if (tt.text == "array") return nullptr;
        throw CompileError(SourcePos{}, "Unknown type '" + tt.spelling + "' in host declaration '" + text + "'");
    };
    t = lx.next();
    if (t.kind == Tok::LParen || t.kind == Tok::LBracket) {
        // Routines list their parameters in round brackets, indexed properties in square ones, and
        // the same loop reads both.
        Tok close = t.kind == Tok::LParen ? Tok::RParen : Tok::RBracket;
        t = lx.next();
        // Text that breaks off before the closing bracket ends in bad(), since the end token is
        // neither a name nor a colon.
        while (t.kind != close) {
            ParamMode mode = ParamMode::Value;
            if (t.kind == Tok::Ident && (t.text == "const" || t.text == "var" || t.text == "out")) {
                mode = t.text == "const" ? ParamMode::Const : t.text == "var" ? ParamMode::Var : ParamMode::Out;
                t = lx.next();
            }
            std::vector<std::string> names;
            // Names before one colon share their mode and type. For "const x, y: Integer" two
            // const parameters of type Integer are added below.
            for (;;) {
                if (t.kind != Tok::Ident) throw bad();
                names.push_back(t.text);
                t = lx.next();
                if (t.kind != Tok::Comma) break;
                t = lx.next();
            }
            if (t.kind != Tok::Colon) throw bad();
            t = lx.next();
            TypeRef pt = typeByName(t);
            if (!pt) {  // array of const / array of T
                t = lx.next();
                if (t.kind != Tok::Ident || t.text != "of") throw bad();
                t = lx.next();
                if (t.kind == Tok::Ident && t.text == "const") pt = types_.openArrayOfConst;
                else {
                    // An open array with a named element type gets a new type object, while array
                    // of const uses the one that already exists.
                    Type* oa = types_.make(TK::OpenArray);
                    oa->elem = typeByName(t);
                    types_.finish(oa);
                    pt = oa;
                }
            }
            for (auto& n : names) sig.params.push_back(Param{n, pt, mode});
            t = lx.next();
            if (t.kind == Tok::Semi) t = lx.next();
        }
        t = lx.next();
    }
    if (t.kind == Tok::Colon) {
        t = lx.next();
        sig.result = typeByName(t);
        // A result written as array comes back as null from typeByName and is refused.
        if (!sig.result) throw bad();
        t = lx.next();
    }
    // A function needs its result type, since callers take the type of the call from it.
    if (isFunction && !sig.result) throw bad();
    while (t.kind == Tok::Semi || t.kind == Tok::Ident) t = lx.next();  // trailing "; stdcall" and the like
    if (t.kind != Tok::End) throw bad();
    return sig;
}

void Compiler::registerHost()
{
    // Lies between the built-in names and the script's globals, so a host name hides a built-in
    // and can itself be hidden by the script.
    scopes_.emplace_back();  // host scope
    // Classes are registered as types first and get their members in a second loop. That way a
    // method or property may mention a class that comes later in the host's list.
    for (const auto& hc : engine_.hostClasses()) {
        auto info = std::make_unique<ClassInfo>();
        info->cls = hc.get();
        Type* t = types_.make(TK::Class, hc->name);
        t->cls = hc.get();
        types_.finish(t);
        info->type = t;
        Symbol& s = scopes_.back()[toLower(hc->name)];
        s.kind = SymKind::Type;
        s.type = t;
        s.spelling = hc->name;
        // The plain pointer stays good after the move below, because the unique_ptr moves but the
        // object it owns doesn't.
        classByHost_[hc.get()] = info.get();
        classes_.push_back(std::move(info));
    }
    for (auto& info : classes_) {
        if (info->cls->parent) info->parent = classByHost_[info->cls->parent];
        registerHostClass(*info->cls);
    }
    const auto& fns = engine_.hostFunctions();
    for (size_t i = 0; i < fns.size(); ++i) {
        const auto& f = fns[i];
        // hostFns and hostResultTags run in parallel, so an entry in one needs an entry at the
        // same index in the other.
        int index = static_cast<int>(program_.hostFns.size());
        program_.hostFns.push_back(f.fn);
        // Read and write routines carry no declaration to parse. Their symbol refers straight to
        // the host function, and a read routine delivers text.
        if (f.kind != Engine::HostFunctionEntry::Kind::Normal) {
            program_.hostResultTags.push_back(f.kind == Engine::HostFunctionEntry::Kind::Read ? Tag::Str : Tag::None);
            Symbol& s = scopes_.back()[toLower(f.name)];
            s.kind = f.kind == Engine::HostFunctionEntry::Kind::Write ? SymKind::WriteProc : SymKind::ReadProc;
            s.index = index;
            s.spelling = f.name;
            continue;
        }
        std::string name, kindWord;
        bool isFunction = false;
        Signature sig = parseDeclarationText(f.declaration, name, isFunction, kindWord);
        program_.hostResultTags.push_back(sig.result ? tagOf(sig.result) : Tag::None);
        auto decl = std::make_unique<RoutineDecl>();
        decl->name = name;
        decl->sig = sig;
        // There are two steps from the name to the function: the symbol holds the index in
        // routines_, and the entry there holds the index in hostFns.
        decl->index = index;
        // Host functions have no body in the script. Without this mark compileProgram would report
        // them as unsatisfied.
        decl->defined = true;
        Symbol& s = scopes_.back()[name];
        s.kind = SymKind::HostFunc;
        s.index = static_cast<int>(routines_.size());
        s.spelling = name;
        routines_.push_back(std::move(decl));
    }
    for (size_t i = 0; i < engine_.integerVariables().size(); ++i) {
        const auto& v = engine_.integerVariables()[i];
        int slot = static_cast<int>(program_.globals.size());
        // The slot starts at 0 here. The pair in boundIntegers links the host's variable number
        // with the slot.
        program_.globals.push_back(Value::ofInt(0));
        program_.globalNames.push_back(v.name);
        program_.boundIntegers.emplace_back(static_cast<int>(i), slot);
        Symbol& s = scopes_.back()[toLower(v.name)];
        s.kind = SymKind::GlobalVar;
        s.type = types_.integer;
        s.index = slot;
        s.spelling = v.name;
    }
    for (size_t i = 0; i < engine_.objectVariables().size(); ++i) {
        const auto& v = engine_.objectVariables()[i];
        Symbol* ts = lookup(toLower(v.className));
        // Host classes are already registered at this point, so a name that isn't found is a
        // mistake in the host's setup and not a matter of order.
        if (!ts || ts->kind != SymKind::Type || ts->type->kind != TK::Class) errorAt(SourcePos{}, "Unknown host class '" + v.className + "'");
        int slot = static_cast<int>(program_.globals.size());
        // The global gets its own copy of the default value, since the type keeps the original.
        program_.globals.push_back(copyOf(ts->type->defaultValue));
        program_.globalNames.push_back(v.name);
        program_.boundObjects.emplace_back(static_cast<int>(i), slot);
        Symbol& s = scopes_.back()[toLower(v.name)];
        s.kind = SymKind::GlobalVar;
        s.type = ts->type;
        s.index = slot;
        s.spelling = v.name;
    }
}

void Compiler::registerHostClass(const HostClass& hc)
{
    ClassInfo& info = *classByHost_[&hc];
    for (const auto& m : hc.methods) {
        std::string name, kindWord;
        bool isFunction = false;
        Signature sig = parseDeclarationText(m.declaration, name, isFunction, kindWord);
        MethodDecl md;
        md.name = name;
        md.isConstructor = kindWord == "constructor";
        // The declaration of a constructor names no result, so the class is filled in as the
        // result. This has to happen before the result tag is taken below.
        if (md.isConstructor) sig.result = info.type;
        md.sig = sig;
        md.hostIndex = static_cast<int>(program_.hostFns.size());
        program_.hostFns.push_back(m.fn);
        program_.hostResultTags.push_back(sig.result ? tagOf(sig.result) : Tag::None);
        info.methods.push_back(std::move(md));
    }
    for (const auto& p : hc.properties) {
        std::string name, kindWord;
        bool isFunction = false;
        Signature sig = parseDeclarationText(p.declaration, name, isFunction, kindWord);
        // The shared parser accepts routines as well, so here it is checked that the text really
        // was a property with a type.
        if (kindWord != "property" || !sig.result) throw CompileError(SourcePos{}, "Invalid property declaration '" + p.declaration + "'");
        PropertyDecl pd;
        pd.name = name;
        pd.type = sig.result;
        // These are the parameters in square brackets, and the list is empty for a plain property.
        pd.indexParams = sig.params;
        pd.isDefault = p.isDefault;
        pd.getter = static_cast<int>(program_.hostFns.size());
        program_.hostFns.push_back(p.getter);
        program_.hostResultTags.push_back(tagOf(sig.result));
        // A property without a setter leaves pd.setter at its initial value, which marks it as
        // read-only.
        if (p.setter) {
            pd.setter = static_cast<int>(program_.hostFns.size());
            program_.hostFns.push_back(p.setter);
            program_.hostResultTags.push_back(Tag::None);
        }
        info.properties.push_back(std::move(pd));
    }
}

const ClassInfo* Compiler::classInfo(TypeRef t) const
{
    if (!t || t->kind != TK::Class) return nullptr;
    auto it = classByHost_.find(t->cls);
    // Null covers types that aren't classes as well as classes without an entry, so one test is
    // enough for the caller.
    return it == classByHost_.end() ? nullptr : it->second;
}

// ---------------------------------------------------------------- program

void Compiler::compileProgram()
{
    // The order matters: registerHost looks up type names such as Integer in the scope that
    // setupSystem fills.
    setupSystem();
    registerHost();
    scopes_.emplace_back();  // globals
    // Routine 0 is the main program, so routines declared in the script get numbers from 1 on.
    program_.routines.emplace_back();
    program_.routines[0].name = "main";
    routine_ = 0;
    next();
    if (acceptKw("program")) {
        expectIdent();
        // A list such as (input, output) after the program name is read past and has no effect.
        if (accept(Tok::LParen)) {
            while (tok_.kind == Tok::Ident || tok_.kind == Tok::Comma) next();
            expect(Tok::RParen, nullptr);
        }
        expect(Tok::Semi, nullptr);
    }
    if (isKw("uses")) parseUses();
    parseDeclarations(true);
    routine_ = 0;
    // The main program has no parameters, so its next free slot equals the number of its locals.
    nextLocal_ = static_cast<int>(code().locals.size());
    SourcePos beginPos = tok_.pos;
    code().line = beginPos.line;
    code().file = beginPos.file;
    expectKw("begin");
    statementList();
    SourcePos endPos = tok_.pos;
    expectKw("end");
    // The dot is checked but not stepped over, so text after it isn't compiled.
    if (tok_.kind != Tok::Dot) error("'.' expected but " + describe(tok_) + " found");
    // Exit in the main program jumps to the OP_HALT below and so ends the script.
    for (size_t j : exitJumps_) patchHere(j);
    exitJumps_.clear();
    emitLine(endPos);
    emit(OP_HALT);
    for (auto& r : routines_) {
        // The error points at the first header, where the routine was announced.
        if (!r->defined) errorAt(r->pos, "Unsatisfied forward or external declaration: '" + r->name + "'");
    }
    approveExternals();
}

// The host sees every external declaration of the applet before anything can run.
void Compiler::approveExternals()
{
    // Without external declarations, or without a callback from the host, nothing is asked and the
    // compile goes on.
    const auto& approval = engine_.externalApproval();
    if (externals_.empty() || !approval) return;
    // The host judges the whole list at once. An empty answer accepts it, and a text refuses it
    // and becomes the error message at the first external declaration.
    if (auto refusal = approval(externals_)) errorAt(firstExternal_, *refusal);
}

void Compiler::parseUses()
{
    next();
    for (;;) {
        SourcePos at = tok_.pos;
        // Saved before expectIdent moves on, so that the message shows the unit as it was written.
        std::string spelling = tok_.spelling;
        std::string unit = expectIdent();
        bool known = false;
        // A uses clause loads nothing here. The names are checked without regard to case against
        // the host's units and a fixed list.
        for (const auto& u : engine_.units()) known = known || toLower(u) == unit;
        static const std::set<std::string> builtIn = {"sysutils", "classes", "math", "dateutils", "system", "strutils", "variants"};
        if (!known && !builtIn.count(unit)) errorAt(at, "Unit '" + spelling + "' not found");
        if (!accept(Tok::Comma)) break;
    }
    expect(Tok::Semi, nullptr);
}

// Sections may come in whatever order and more than once. The loop ends at the first word that
// opens none of them, and the caller then expects begin.
void Compiler::parseDeclarations(bool global)
{
    for (;;) {
        if (isKw("const")) parseConstSection(global);
        else if (isKw("type")) parseTypeSection();
        else if (isKw("var")) parseVarSection(global);
        else if (isKw("procedure") || isKw("function")) {
            if (!global) error("Nested routines are not supported");
            bool isFunction = isKw("function");
            parseRoutine(isFunction);
        } else if (isKw("label")) error("Labels are not supported");
        else break;
    }
}

void Compiler::parseConstSection(bool global)
{
    next();
    while (tok_.kind == Tok::Ident && !isReserved(tok_.text)) {
        SourcePos at = tok_.pos;
        std::string spelling = tok_.spelling;
        std::string name = expectIdent();
        if (accept(Tok::Colon)) {  // typed constant: an initialised variable
            // The value goes into a global slot even when the constant stands inside a routine, so
            // it is set up once and not again at each call. The scope still limits where the name
            // is visible.
            TypeRef t = parseType();
            expect(Tok::Eq, nullptr);
            Value v = constInitializer(t);
            int slot = static_cast<int>(program_.globals.size());
            // Stored before declare, which throws on a duplicate name. By then the program already
            // owns the value and will free it.
            program_.globals.push_back(v);  // owned by the program from here on
            program_.globalNames.push_back(spelling);
            Symbol& s = declare(name, spelling, SymKind::GlobalVar, at);
            s.type = t;
            s.index = slot;
        } else {
            expect(Tok::Eq, nullptr);
            TypeRef t = nullptr;
            // A constant without a type takes no slot. Its value lives in the symbol, and its type
            // is that of the expression.
            Value v = parseConstValue(t);
            Symbol& s = declare(name, spelling, SymKind::Const, at);
            s.type = t;
            s.constVal = v;  // owned by the expression that produced it
        }
        expect(Tok::Semi, nullptr);
    }
    (void)global;
}

// A constant expression: compiled as usual, then its code is taken back.
Value Compiler::parseConstValue(TypeRef& type)
{
    size_t start = pc();
    size_t posCount = code().positions.size();
    Expr e = expression();
    code().code.resize(start);
    // The position entries have to go along with the code, or they would refer to instructions
    // that no longer exist.
    code().positions.resize(posCount);
    if (!e.isConst) error("Constant expression expected");
    type = e.type;
    return e.cval;
}

// Follows the shape of the type and calls itself for elements and fields. The result belongs to
// the caller, who has to store or release it.
Value Compiler::constInitializer(TypeRef t)
{
    DepthGuard guard(depth_, *this);
    if (t->kind == TK::StaticArray) {
        expect(Tok::LParen, nullptr);
        auto* a = new AggObj;
        // The holder frees the half-built array when an element throws, and take() hands it over
        // at the end. The plain pointer a is just for filling it.
        ValueHolder result(Value::ofHeap(VK::Agg, a));
        // Exactly as many values as the type has elements are read. array[1..2, 1..2] takes nested
        // brackets, as in ((1, 2), (3, 4)).
        for (int64_t i = 0; i < t->count(); ++i) {
            if (i > 0) expect(Tok::Comma, nullptr);
            a->elems.push_back(constInitializer(t->elem));
        }
        expect(Tok::RParen, nullptr);
        return result.take();
    }
    if (t->kind == TK::Record) {
        expect(Tok::LParen, nullptr);
        // Starting from a copy of the default value lets an initializer leave fields out, and
        // those keep their defaults.
        AggObj* a = t->defaultValue.agg()->clone();
        ValueHolder result(Value::ofHeap(VK::Agg, a));
        while (tok_.kind == Tok::Ident) {
            SourcePos at = tok_.pos;
            std::string f = expectIdent();
            int k = t->fieldIndex(f);
            if (k < 0) errorAt(at, "Unknown record field '" + f + "'");
            expect(Tok::Colon, nullptr);
            Value v = constInitializer(t->fields[static_cast<size_t>(k)].type);
            // The old value is released before it is overwritten, as the assignment alone would
            // leak it. The new value has been built by then, so an error inside it leaves the
            // record intact.
            a->elems[static_cast<size_t>(k)].release();
            a->elems[static_cast<size_t>(k)] = v;
            // A semicolon after the last field is allowed, because the loop then ends at the
            // closing bracket.
            if (!accept(Tok::Semi)) break;
        }
        expect(Tok::RParen, nullptr);
        return result.take();
    }
    if (t->kind == TK::DynArray) {
        // array constant for a dynamic array: (1, 2, 3) or [1, 2, 3]
        Tok close = tok_.kind == Tok::LBracket ? Tok::RBracket : Tok::RParen;
        if (!accept(Tok::LBracket)) expect(Tok::LParen, nullptr);
        auto* a = new AggObj;
        a->dynamic = true;
        ValueHolder result(Value::ofHeap(VK::Agg, a));
        // An empty list is valid and gives an array of length 0.
        while (tok_.kind != close) {
            if (!a->elems.empty()) expect(Tok::Comma, nullptr);
            a->elems.push_back(constInitializer(t->elem));
        }
        next();
        return result.take();
    }
    SourcePos at = tok_.pos;
    TypeRef ct = nullptr;
    size_t start = pc();
    size_t posCount = code().positions.size();
    Expr e = expression();
    if (!e.isConst) errorAt(at, "Constant expression expected");
    coerce(e, t, at);
    // The rewind comes after coerce, so that code emitted for the conversion is taken back as
    // well.
    code().code.resize(start);
    code().positions.resize(posCount);
    (void)ct;
    Value v = copyOf(e.cval);  // the compiler's constants stay owned by the compiler
    // An integer is brought to the width of its target here, as no store instruction runs that
    // could do it.
    if (t->kind == TK::Integer) v.i = wrapInt(v.i, t);
    return v;
}

void Compiler::parseTypeSection()
{
    next();
    while (tok_.kind == Tok::Ident && !isReserved(tok_.text)) {
        SourcePos at = tok_.pos;
        std::string spelling = tok_.spelling;
        std::string name = expectIdent();
        expect(Tok::Eq, nullptr);
        // The name is declared after its type has been parsed, so a type can't refer to itself.
        TypeRef t = parseType();
        // Just a new type without a name takes this one. In type TCount = Integer both names share
        // one type object, which goes on calling itself Integer.
        if (t->name.empty()) const_cast<Type*>(t)->name = spelling;
        Symbol& s = declare(name, spelling, SymKind::Type, at);
        s.type = t;
        expect(Tok::Semi, nullptr);
    }
}

void Compiler::parseVarSection(bool global)
{
    next();
    while (tok_.kind == Tok::Ident && !isReserved(tok_.text)) {
        // The type comes after the names, so the tokens are kept for their spelling and position
        // until it is known.
        std::vector<std::pair<std::string, Token>> names;
        for (;;) {
            Token t = tok_;
            std::string n = expectIdent();
            names.emplace_back(n, t);
            if (!accept(Tok::Comma)) break;
        }
        expect(Tok::Colon, nullptr);
        TypeRef t = parseType();
        // Holds the starting value once, and the variables below get copies of it. Sharing one
        // array among several variables would let them release it twice.
        ValueHolder holder(copyOf(t->defaultValue));
        if (accept(Tok::Eq)) {
            if (names.size() != 1) error("Only one variable can be initialized");
            holder.v.release();
            holder.v = constInitializer(t);
        }
        const Value& init = holder.v;
        for (auto& [n, token] : names) {
            if (global) {
                // The slot number is the index in globals, and globalNames has to grow in step
                // with it.
                int slot = static_cast<int>(program_.globals.size());
                program_.globals.push_back(copyOf(init));
                program_.globalNames.push_back(token.spelling);
                Symbol& s = declare(n, token.spelling, SymKind::GlobalVar, token.pos);
                s.type = t;
                s.index = slot;
            } else {
                int slot = newLocal(t);
                // newLocal has stored the default value of the type. It is released and replaced
                // by the starting value of the declaration.
                code().locals.back().release();
                code().locals.back() = copyOf(init);
                Symbol& s = declare(n, token.spelling, SymKind::LocalVar, token.pos);
                s.type = t;
                s.index = slot;
            }
        }
        expect(Tok::Semi, nullptr);
    }
}

// Accepts a name and no written-out type. Parameters and results are read with it, so a record or
// array type has to be declared before it can be used there.
TypeRef Compiler::parseTypeName()
{
    SourcePos at = tok_.pos;
    std::string spelling = tok_.spelling;
    std::string name = expectIdent();
    Symbol* s = lookup(name);
    if (!s) errorAt(at, "Unknown identifier '" + spelling + "'");
    if (s->kind != SymKind::Type) errorAt(at, "Type identifier expected");
    return s->type;
}

TypeRef Compiler::parseType()
{
    DepthGuard guard(depth_, *this);
    SourcePos at = tok_.pos;
    // The word packed is accepted and has no influence on the layout.
    acceptKw("packed");
    if (isKw("array")) return parseArrayType();
    if (isKw("record")) return parseRecordType();
    if (acceptKw("set")) {
        expectKw("of");
        TypeRef e = parseType();
        // Both bounds of the element type are checked, so set of 1..300 is refused because of its
        // upper end.
        if (!e->isOrdinal() || e->low < 0 || e->high > 255) errorAt(at, "Set elements must be ordinals from 0 to 255");
        Type* t = types_.make(TK::Set);
        t->elem = e;
        types_.finish(t);
        return t;
    }
    if (accept(Tok::LParen)) {
        Type* t = types_.make(TK::Enum);
        t->enumTable = static_cast<int>(program_.enumTypes.size());
        program_.enumTypes.emplace_back();
        // n is the ordinal the next name will get.
        int64_t n = 0;
        for (;;) {
            SourcePos p = tok_.pos;
            std::string spelling = tok_.spelling;
            std::string name = expectIdent();
            if (accept(Tok::Eq)) {
                TypeRef ct = nullptr;
                Value v = parseConstValue(ct);
                if (!ct->isOrdinal() || v.i < n || v.i > 1000000) errorAt(p, "Invalid enumeration value");
                // Gaps are filled with empty names so that an ordinal can serve as the index in
                // the table. For (a, b = 3, c) the table is a, two empty entries, b and c, with c
                // at 4.
                while (n < v.i) { program_.enumTypes.back().push_back(""); ++n; }
            }
            Symbol& s = declare(name, spelling, SymKind::Const, p);
            s.type = t;
            s.constVal = Value::ofInt(n++);
            t->enumNames.push_back(spelling);
            program_.enumTypes.back().push_back(spelling);
            if (!accept(Tok::Comma)) break;
        }
        expect(Tok::RParen, nullptr);
        t->low = 0;
        t->high = n - 1;
        types_.finish(t);
        return t;
    }
    if (tok_.kind == Tok::Caret) error("Pointers are not supported");
    if (isKw("class")) error("Classes cannot be declared in scripts");
    if (isKw("procedure") || isKw("function")) error("Procedural types are not supported");
    if (tok_.kind == Tok::Ident && !isReserved(tok_.text)) {
        // A name that isn't a type may still be a constant that begins a subrange, as in
        // First..Last, so it isn't an error yet.
        Symbol* s = lookup(tok_.text);
        if (s && s->kind == SymKind::Type) {
            next();
            if (s->type->kind == TK::String && accept(Tok::LBracket)) {  // string[N]
                TypeRef ct = nullptr;
                parseConstValue(ct);
                expect(Tok::RBracket, nullptr);
            }
            return s->type;
        }
        if (!s) error("Unknown identifier '" + tok_.spelling + "'");
    }
    // subrange low..high
    TypeRef lt = nullptr, ht = nullptr;
    Value lo = parseConstValue(lt);
    expect(Tok::DotDot, nullptr);
    Value hi = parseConstValue(ht);
    if (!lt->isOrdinal() || !ht->isOrdinal()) errorAt(at, "Ordinal constant expected");
    if (lo.i > hi.i) errorAt(at, "Low bound exceeds high bound");
    Type* t = types_.make(lt->kind == TK::Integer ? TK::Integer : lt->kind);
    t->low = lo.i;
    t->high = hi.i;
    // Stored in the smallest integer that holds the range, as Free Pascal stores it.
    t->bits = 64;
    // Stays a signed 64-bit number when none of the widths below holds the range.
    t->isSigned = true;
    if (t->kind == TK::Integer) {
        static const int widths[] = {8, 16, 32};
        // The narrowest fit wins, and without sign is tried first. 0..200 fits 8 bits without
        // sign, while -1..200 fails there because 200 is above 127 and takes 16 bits with sign.
        for (int w : widths) {
            int64_t half = int64_t(1) << (w - 1);
            if (lo.i >= 0 && hi.i <= 2 * half - 1) { t->bits = w; t->isSigned = false; break; }
            if (lo.i >= -half && hi.i <= half - 1) { t->bits = w; t->isSigned = true; break; }
        }
    }
    // A part of an enumeration keeps the full table of names, because its ordinals are still
    // counted from the start of the whole enumeration.
    t->enumNames = lt->enumNames;
    t->enumTable = lt->enumTable;
    types_.finish(t);
    return t;
}

TypeRef Compiler::parseArrayType()
{
    SourcePos at = tok_.pos;
    next();
    if (accept(Tok::LBracket)) {
        std::vector<TypeRef> indexes;
        for (;;) {
            TypeRef it = parseType();
            if (!it->isOrdinal()) errorAt(at, "Ordinal type expected");
            // Subtracting without sign avoids overflow when the index type spans the whole Int64
            // range. The span is one less than the number of elements, hence the test with greater
            // or equal.
            uint64_t span = static_cast<uint64_t>(it->high) - static_cast<uint64_t>(it->low);
            if (it->high < it->low || span >= static_cast<uint64_t>(kMaxStaticElements)) errorAt(at, "Array too large");
            indexes.push_back(it);
            if (!accept(Tok::Comma)) break;
        }
        expect(Tok::RBracket, nullptr);
        expectKw("of");
        TypeRef elem = parseType();
        int64_t total = 1;
        // Built from the last index to the first, so that the first one becomes the outermost
        // array. array[1..2, 1..3] makes an array of 3 first and then an array of 2 of those, with
        // total going from 3 to 6.
        for (size_t i = indexes.size(); i-- > 0;) {
            int64_t n = indexes[i]->high - indexes[i]->low + 1;
            if (n <= 0 || n > kMaxStaticElements) errorAt(at, "Array too large");
            total *= n;
            // Tested after each multiplication. Both factors are at most 4194304, so the product
            // can't overflow before it is checked.
            if (total > kMaxStaticElements) errorAt(at, "Array too large");
            Type* t = types_.make(TK::StaticArray);
            t->low = indexes[i]->low;
            t->high = indexes[i]->high;
            t->indexType = indexes[i];
            t->elem = elem;
            types_.finish(t);
            elem = t;
        }
        return elem;
    }
    expectKw("of");
    // parseParams reads array of const itself, so whoever gets here is outside a parameter list.
    if (isKw("const")) error("'array of const' is only allowed for parameters");
    TypeRef elem = parseType();
    Type* t = types_.make(TK::DynArray);
    t->elem = elem;
    types_.finish(t);
    return t;
}

TypeRef Compiler::parseRecordType()
{
    next();
    Type* t = types_.make(TK::Record);
    while (!isKw("end")) {
        if (isKw("case")) error("Variant records are not supported");
        std::vector<Token> names;
        for (;;) {
            // The whole token is kept, since expectIdent gives back just the lowered text and the
            // field needs its spelling and position.
            names.push_back(tok_);
            expectIdent();
            if (!accept(Tok::Comma)) break;
        }
        expect(Tok::Colon, nullptr);
        TypeRef ft = parseType();
        for (auto& n : names) {
            // Fields are added one by one, so this also catches a name repeated within the same
            // list.
            if (t->fieldIndex(n.text) >= 0) errorAt(n.pos, "Duplicate identifier '" + n.spelling + "'");
            t->fields.push_back(Field{n.spelling, ft});
        }
        if (!accept(Tok::Semi)) break;
    }
    expectKw("end");
    // Comes after the last field, because the default value of a record has to cover its fields.
    types_.finish(t);
    return t;
}

void Compiler::parseParams(Signature& sig)
{
    // No brackets and empty brackets both leave the list empty.
    if (!accept(Tok::LParen)) return;
    if (accept(Tok::RParen)) return;
    for (;;) {
        // The word const, var or out applies to the names up to the next semicolon and is reset
        // for each group.
        ParamMode mode = ParamMode::Value;
        if (acceptKw("const")) mode = ParamMode::Const;
        else if (acceptKw("var")) mode = ParamMode::Var;
        else if (tok_.kind == Tok::Ident && tok_.text == "out") { next(); mode = ParamMode::Out; }
        std::vector<Token> names;
        for (;;) {
            names.push_back(tok_);
            expectIdent();
            if (!accept(Tok::Comma)) break;
        }
        TypeRef t = nullptr;
        if (accept(Tok::Colon)) {
            if (acceptKw("array")) {
                expectKw("of");
                if (acceptKw("const")) t = types_.openArrayOfConst;
                else {
                    Type* oa = types_.make(TK::OpenArray);
                    // The element type has to be a name, so an open array of another written-out
                    // array type isn't accepted.
                    oa->elem = parseTypeName();
                    types_.finish(oa);
                    t = oa;
                }
            } else {
                t = parseTypeName();
            }
        } else {
            // For a value parameter a missing type is a plain syntax error. After const, var or
            // out Pascal allows it, so the message there says that it isn't supported.
            if (mode == ParamMode::Value) error("':' expected but " + describe(tok_) + " found");
            error("Untyped parameters are not supported");
        }
        if (tok_.kind == Tok::Eq) error("Default parameters are not supported");
        for (auto& n : names) sig.params.push_back(Param{n.text, t, mode});
        if (!accept(Tok::Semi)) break;
    }
    expect(Tok::RParen, nullptr);
}

void Compiler::parseRoutine(bool isFunction)
{
    next();
    SourcePos at = tok_.pos;
    std::string spelling = tok_.spelling;
    std::string name = expectIdent();
    if (tok_.kind == Tok::Dot) error("Methods cannot be declared in scripts");
    Signature sig;
    parseParams(sig);
    if (isFunction) {
        expect(Tok::Colon, nullptr);
        sig.result = parseTypeName();
    } else if (tok_.kind == Tok::Colon) {
        error("Procedure cannot have a result type");
    }
    expect(Tok::Semi, nullptr);

    RoutineDecl* decl = nullptr;
    // Just the innermost scope is searched, which is the one of the globals here. A routine may
    // therefore take over the name of a host or built-in routine.
    Symbol* existing = scopes_.back().count(name) ? &scopes_.back()[name] : nullptr;
    if (existing) {
        // A second header is accepted for a routine that was announced but has no body yet.
        if (existing->kind != SymKind::Routine || routines_[static_cast<size_t>(existing->index)]->defined)
            errorAt(at, "Duplicate identifier '" + spelling + "'");
        decl = routines_[static_cast<size_t>(existing->index)].get();
        // The body may repeat the header or leave the parameters out.
        if (!sig.params.empty() || sig.result) {
            // Both headers must have the same number of parameters and either both or neither a
            // result. Modes and types are compared one by one, while parameter names may differ.
            bool same = sig.params.size() == decl->sig.params.size() && (sig.result == nullptr) == (decl->sig.result == nullptr);
            for (size_t i = 0; same && i < sig.params.size(); ++i)
                same = sig.params[i].mode == decl->sig.params[i].mode && sameType(sig.params[i].type, decl->sig.params[i].type);
            if (!same) errorAt(at, "Declaration of '" + spelling + "' differs from previous declaration");
        }
    } else {
        auto d = std::make_unique<RoutineDecl>();
        d->name = spelling;
        d->sig = sig;
        d->pos = at;
        // Two numbers are in play: this one is the place of the code in program_.routines, and the
        // symbol holds the place in routines_, which also lists host functions.
        d->index = static_cast<int>(program_.routines.size());
        program_.routines.emplace_back();
        program_.routines.back().name = spelling;
        Symbol& s = declare(name, spelling, SymKind::Routine, at);
        s.index = static_cast<int>(routines_.size());
        decl = d.get();
        routines_.push_back(std::move(d));
    }
    // defined stays false, so compileProgram reports the routine if no body follows.
    if (acceptKw("forward")) {
        expect(Tok::Semi, nullptr);
        return;
    }
    if (isKw("external")) {
        next();
        if (tok_.kind != Tok::StrLit) error("String constant expected");
        std::string spec = tok_.text;
        next();
        while (tok_.kind == Tok::Ident && (tok_.text == "cdecl" || tok_.text == "stdcall" || tok_.text == "register" || tok_.text == "pascal" || tok_.text == "safecall")) next();
        // Words for the calling convention may stand before or after the semicolon. They are read
        // past on both sides and have no effect.
        accept(Tok::Semi);
        while (tok_.kind == Tok::Ident && (tok_.text == "cdecl" || tok_.text == "stdcall" || tok_.text == "register" || tok_.text == "pascal" || tok_.text == "safecall")) { next(); accept(Tok::Semi); }
        declareExternal(*decl, spec, at);
        return;
    }
    decl->defined = true;
    // When the body leaves the parameters out, they come from the forward header. From here on the
    // first declaration counts.
    sig = decl->sig;

    // The compiler is about to work inside another routine, so its position in the surrounding one
    // is saved and put back at the end.
    int savedRoutine = routine_;
    int savedNext = nextLocal_;
    RoutineDecl* savedDecl = currentDecl_;
    routine_ = decl->index;
    currentDecl_ = decl;
    // The reference points into program_.routines and is good until another routine is added
    // there.
    Routine& r = code();
    r.params = static_cast<int32_t>(sig.params.size());
    r.isFunction = sig.result != nullptr;
    r.file = at.file;
    r.line = at.line;
    // Parameters take the first slots and locals follow. With two parameters they are 0 and 1,
    // Result is 2 and the first variable is 3.
    nextLocal_ = r.params;
    scopes_.emplace_back();
    for (size_t i = 0; i < sig.params.size(); ++i) {
        const Param& p = sig.params[i];
        Symbol& s = declare(p.name, p.name, SymKind::LocalVar, at);
        s.type = p.type;
        s.index = static_cast<int>(i);
        s.byRef = p.byRef();
        // A const parameter can't be assigned to, which code such as Inc checks through this mark.
        s.readOnly = p.mode == ParamMode::Const;
    }
    if (sig.result) {
        // Result is the first local to be made, so it sits right after the parameters.
        int slot = newLocal(sig.result);
        Symbol& s = declare("result", "Result", SymKind::LocalVar, at);
        s.type = sig.result;
        s.index = slot;
    }
    parseDeclarations(false);
    lastLine_ = -1;
    expectKw("begin");
    statementList();
    SourcePos endPos = tok_.pos;
    expectKw("end");
    expect(Tok::Semi, nullptr);
    // The jumps left by Exit land on the OP_RET below. The list is then emptied so that the next
    // routine doesn't patch them again.
    for (size_t j : exitJumps_) patchHere(j);
    exitJumps_.clear();
    markPos(endPos);
    emit(OP_RET);
    // Parameters and locals disappear from lookup with this scope, while the routine's own name
    // stays in the one below.
    scopes_.pop_back();
    routine_ = savedRoutine;
    nextLocal_ = savedNext;
    currentDecl_ = savedDecl;
    lastLine_ = -1;
}

// "name@library" (or just the library, the symbol then being the routine's name):
// calls go through libffi; the library is looked up at the first call.
void Compiler::declareExternal(RoutineDecl& decl, const std::string& spec, SourcePos at)
{
    // The host's setting is asked first, so a script can't declare an external routine where they
    // are turned off.
    if (!engine_.limits().allowExternalRoutines) errorAt(at, "External routines are disabled");
    std::string symbol = decl.name, library = spec;
    size_t atSign = spec.find('@');
    // The text is cut at the first at sign: sin@m gives the symbol sin in the library m. Without
    // the sign the whole text is the library, and the symbol is the routine's name as written.
    if (atSign != std::string::npos) {
        symbol = spec.substr(0, atSign);
        library = spec.substr(atSign + 1);
    }
    if (symbol.empty() || library.empty()) errorAt(at, "Invalid external declaration '" + spec + "'");
    // Kept for approveExternals, which has one position for its answer on the whole list.
    if (externals_.empty()) firstExternal_ = at;
    const auto& files = pp_.fileNames();
    // A file number outside the list gives an empty name here instead of reading past the end.
    std::string file = at.file >= 0 && static_cast<size_t>(at.file) < files.size() ? files[static_cast<size_t>(at.file)] : std::string();
    externals_.push_back(ExternalDeclaration{decl.name, symbol, library, std::move(file), at.line, at.col});
    // Maps a script type to one that can cross to native code. Integers below 64 bits, Boolean,
    // Char and enumerations go as Int32, Single stays Single, and the other floats go as Double.
    // Arrays, records, sets and classes end in an error.
    auto kindOf = [&](TypeRef t) -> ExternalType {
        // A null type is the missing result of a procedure.
        if (!t) return ExternalType::Void;
        switch (t->kind) {
        case TK::Integer: return t->bits == 64 ? ExternalType::Int64 : ExternalType::Int32;
        case TK::Boolean: case TK::Char: case TK::Enum: return ExternalType::Int32;
        case TK::Float: return t->floatKind == FloatKind::Single ? ExternalType::Single : ExternalType::Double;
        case TK::String: return ExternalType::String;
        default: errorAt(at, "Type '" + typeName(t) + "' cannot be passed to an external routine");
        }
    };
    std::vector<ExternalType> params;
    for (const auto& p : decl.sig.params) {
        if (p.byRef()) errorAt(at, "var parameters cannot be passed to an external routine");
        params.push_back(kindOf(p.type));
    }
    ExternalType result = kindOf(decl.sig.result);
    int index = static_cast<int>(program_.hostFns.size());
    program_.hostFns.push_back(makeExternalCall(library, symbol, std::move(params), result));
    program_.hostResultTags.push_back(decl.sig.result ? tagOf(decl.sig.result) : Tag::None);
    // From now on the name calls the host function.
    auto external = std::make_unique<RoutineDecl>(decl);
    // The copy carries the number of the host function, while decl keeps its number in
    // program_.routines. Both are marked as defined, or the final check in compileProgram would
    // report one of them.
    external->index = index;
    external->defined = true;
    decl.defined = true;
    Symbol& s = scopes_.back()[toLower(decl.name)];
    s.kind = SymKind::HostFunc;
    s.index = static_cast<int>(routines_.size());
    // decl stays valid when the vector grows, because the vector holds pointers and the objects
    // stay where they are.
    routines_.push_back(std::move(external));
    // parseRoutine has already reserved a routine entry for this name, and it gets a bare return
    // as its body.
    program_.routines[static_cast<size_t>(decl.index)].code.push_back(OP_RET);
}

int Compiler::newLocal(TypeRef type)
{
    Routine& r = code();
    // The list starts with the first local, not with the parameters. In a routine with two
    // parameters its entry 0 therefore belongs to slot 2.
    r.locals.push_back(copyOf(type->defaultValue));
    return nextLocal_++;
}

}  // namespace tavric
