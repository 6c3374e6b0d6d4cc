#pragma once
// One-pass compiler from source tokens to byte code. Declarations go into scoped
// symbol tables; expressions are typed as they are parsed and emit typed
// instructions, so the VM never dispatches on a type for ordinal paths.

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "tavric/internal/bytecode.h"
#include "tavric/engine.h"
#include "tavric/internal/preprocessor.h"
#include "tavric/internal/types.h"

namespace tavric {

enum class ParamMode { Value, Const, Var, Out };

struct Param {
    std::string name;
    TypeRef type = nullptr;
    ParamMode mode = ParamMode::Value;
    bool byRef() const { return mode == ParamMode::Var || mode == ParamMode::Out; }
};

struct Signature {
    std::vector<Param> params;
    TypeRef result = nullptr;  // nullptr for procedures
};

enum class SymKind { Const, Type, GlobalVar, LocalVar, Routine, HostFunc, Builtin, WriteProc, ReadProc, HostClassRef };

struct Symbol {
    SymKind kind = SymKind::Const;
    TypeRef type = nullptr;
    int index = 0;          // slot, routine, host function or builtin number
    bool byRef = false;     // the local holds a reference (var / out parameter)
    bool readOnly = false;  // const parameter
    Value constVal;         // owned by the compiler's constant list
    std::string spelling;
};

struct RoutineDecl {
    std::string name;
    Signature sig;
    int index = 0;
    bool defined = false;
    SourcePos pos;
};

// A method or property of a host class as the compiler sees it.
struct MethodDecl {
    std::string name;  // lower case
    Signature sig;
    bool isConstructor = false;
    int hostIndex = 0;
};
struct PropertyDecl {
    std::string name;
    TypeRef type = nullptr;
    std::vector<Param> indexParams;
    int getter = -1, setter = -1;
    bool isDefault = false;
};
struct ClassInfo {
    const HostClass* cls = nullptr;
    Type* type = nullptr;
    const ClassInfo* parent = nullptr;
    std::vector<MethodDecl> methods;
    std::vector<PropertyDecl> properties;
    const MethodDecl* findMethod(const std::string& lower) const;
    const PropertyDecl* findProperty(const std::string& lower) const;
    const PropertyDecl* defaultProperty() const;
};

// The result of compiling an expression: its type, and its value when it is a constant.
struct Expr {
    TypeRef type = nullptr;
    bool isConst = false;
    Value cval;
    size_t startPc = 0;
    // String concatenation chains that start with a plain variable load, for in-place appends.
    int spineSlotOp = -1;             // LDL / LDG of the leading variable, or -1
    int spineSlot = 0;
    std::vector<size_t> spineConcats; // positions of the ADD_S of the chain
    bool endsWithIntCompare = false;
    size_t cmpRightStart = 0;         // where the right operand of that comparison begins
    bool exactRange = false;  // a variable's value: already within its type's range  // the last instruction is an ordinal comparison (for compare-and-jump)
};

// Where a designator stands after parsing: not yet loaded, a reference or value on the stack, etc.
struct Desig {
    enum Kind { None, Local, Global, VarParam, Ref, Val, StrChar, Prop, ConstVal, TypeName, ClassName, Elem } kind = None;
    std::vector<std::pair<int64_t, int64_t>> dims;  // Elem: the index levels; indices are on the stack
    bool elemGlobal = false;
    size_t indexStart = 0;  // Elem: where the code of the last index begins
    TypeRef type = nullptr;
    int slot = 0;
    bool readOnly = false;
    const PropertyDecl* prop = nullptr;  // Prop: object and index arguments are on the stack
    int propArgs = 0;
    Value cval;
    bool fromCall = false;
};

class Compiler {
public:
    Compiler(Engine& engine, Program& program, Preprocessor& pp, std::vector<CompilerMessage>& messages);
    ~Compiler();
    void compileProgram();

private:
    // tokens
    void next();
    const Token& peek();  // the token after tok_
    bool isKw(const char* kw) const { return tok_.kind == Tok::Ident && tok_.text == kw; }
    bool accept(Tok k);
    bool acceptKw(const char* kw);
    void expect(Tok k, const char* what);
    void expectKw(const char* kw);
    std::string expectIdent();
    [[noreturn]] void error(const std::string& text) const;
    [[noreturn]] void errorAt(SourcePos pos, const std::string& text) const;
    void warn(SourcePos pos, MessageKind kind, const std::string& text);
    bool isReserved(const std::string& lower) const;

    // symbols
    Symbol* lookup(const std::string& lower);
    Symbol& declare(const std::string& lower, const std::string& spelling, SymKind kind, SourcePos pos);
    void setupSystem();
    void registerHost();
    void registerHostClass(const HostClass& hc);
    Signature parseDeclarationText(const std::string& text, std::string& name, bool& isFunction, std::string& kindWord);

    // declarations
    void parseUses();
    void parseDeclarations(bool global);
    void parseConstSection(bool global);
    void parseTypeSection();
    void parseVarSection(bool global);
    TypeRef parseType();
    TypeRef parseTypeName();
    TypeRef parseArrayType();
    TypeRef parseRecordType();
    void parseRoutine(bool isFunction);
    void parseParams(Signature& sig);
    void declareExternal(RoutineDecl& decl, const std::string& spec, SourcePos at);
    void approveExternals();
    Value parseConstValue(TypeRef& type);
    Value constInitializer(TypeRef type);

    // code generation
    Routine& code() { return program_.routines[static_cast<size_t>(routine_)]; }
    size_t pc() { return code().code.size(); }
    void emit(Op op) { lastOp_ = pc(); code().code.push_back(op); }
    void emit(Op op, int32_t a) { lastOp_ = pc(); auto& c = code().code; c.push_back(op); c.push_back(a); }
    void emit(Op op, int32_t a, int32_t b) { lastOp_ = pc(); auto& c = code().code; c.push_back(op); c.push_back(a); c.push_back(b); }
    void emit(Op op, int32_t a, int32_t b, int32_t c3) { lastOp_ = pc(); auto& c = code().code; c.push_back(op); c.push_back(a); c.push_back(b); c.push_back(c3); }
    void emit(Op op, int32_t a, int32_t b, int32_t c3, int32_t d) { emit(op, a, b, c3); code().code.push_back(d); }
    void emitWrap(int bits, bool isSigned);  // WRAP, WRAP_I32, or x + k and the wrap in one ADDK_I32
    size_t emitJump(Op op);                 // returns the operand index to patch
    size_t emitCondJumpIfFalse(const Expr& cond);  // JZ, or a fused compare-and-jump
    void eraseCode(size_t start, size_t length);
    int addDimTable(const std::vector<std::pair<int64_t, int64_t>>& dims);
    void patchHere(size_t operand);
    void emitJumpTo(Op op, size_t target);
    void markPos(SourcePos pos);
    void emitLine(SourcePos pos);
    void emitConst(const Value& v, TypeRef type);
    int addConstant(const Value& v);
    // A string value kept alive until the compiler ends.
    Value ownString(const std::string& s) { ownedConsts_.push_back(Value::ofString(s)); return ownedConsts_.back(); }
    int newLocal(TypeRef type);
    void emitLoadSym(const Symbol& s);
    void emitStoreSym(const Symbol& s, size_t exprStart = SIZE_MAX);

    // expressions
    Expr expression();
    Expr simpleExpression();
    Expr term();
    Expr factor();
    Expr setConstructor(TypeRef expected);
    Expr constantLogic(Expr left, Expr right, bool isOr, SourcePos pos);
    Expr shortCircuit(const Expr& left, Op jumpOp, Expr (Compiler::*operand)(), SourcePos pos);
    Expr binary(Tok op, const std::string& kw, Expr left, Expr right, SourcePos pos);
    bool foldBinary(Tok op, const std::string& kw, const Expr& a, const Expr& b, Expr& out);
    void coerce(Expr& e, TypeRef target, SourcePos pos);
    void coerceSecond(Expr& e, TypeRef target, SourcePos pos);
    bool assignable(TypeRef from, TypeRef to) const;
    Tag tagOf(TypeRef t) const;
    Expr expressionOf(TypeRef target);  // parse and coerce

    // designators and calls
    Desig designator(bool write);
    void selectors(Desig& d, bool write);
    void materializeRef(Desig& d, bool write);
    void elementChain(Desig& d, bool write);
    Expr loadDesig(Desig& d, SourcePos pos);
    void storeDesig(Desig& d, Expr value, SourcePos pos);
    void wrapToType(const Expr& value, TypeRef t);  // WRAP to an integer type's width unless the value fits
    TypeRef callRoutine(const RoutineDecl& r, SourcePos pos);
    TypeRef callHost(int hostIndex, const Signature& sig, int selfArgs, SourcePos pos);
    void argumentList(const Signature& sig, SourcePos pos, bool hasParens);
    void passArgument(const Param& p, SourcePos pos);
    TypeRef builtinCall(int id, SourcePos pos, bool asStatement);
    void writeCall(const Symbol& s, SourcePos pos);
    void readCall(const Symbol& s, SourcePos pos);
    void hostMember(Desig& d, const ClassInfo& ci, const std::string& name, SourcePos pos, bool write);
    const ClassInfo* classInfo(TypeRef t) const;
    static std::string incompatibleIndex(TypeRef got, TypeRef expected);

    // statements
    void statement();
    void compound();
    void statementList();
    void assignmentOrCall();
    void ifStatement();
    void whileStatement();
    void repeatStatement();
    void forStatement();
    void caseStatement();
    void withStatement();
    void tryStatement();
    void raiseStatement();
    void jumpOut(int kind);  // 0 break, 1 continue, 2 exit

    Engine& engine_;
    Program& program_;
    Preprocessor& pp_;
    std::vector<CompilerMessage>& messages_;
    TypeTable types_;
    Token tok_, ahead_;
    bool haveAhead_ = false;
    std::vector<std::unordered_map<std::string, Symbol>> scopes_;
    std::vector<std::unique_ptr<RoutineDecl>> routines_;
    std::vector<std::unique_ptr<ClassInfo>> classes_;
    std::map<const HostClass*, ClassInfo*> classByHost_;
    std::vector<Value> ownedConsts_;
    std::vector<ExternalDeclaration> externals_;
    SourcePos firstExternal_;
    int routine_ = 0;
    RoutineDecl* currentDecl_ = nullptr;
    int nextLocal_ = 0;   // next local slot of the routine being compiled
    int depth_ = 0;       // expression / statement nesting, bounded against hostile input
    int lastLine_ = -1;
    int lastFile_ = -1;
    size_t lastOp_ = SIZE_MAX;  // where the last emitted instruction starts (checked before use)
    bool builtinIsConst_ = false;  // the last built-in call folded to a constant
    Value builtinConst_;

    // Blocks that break, continue and exit must leave properly.
    struct Nest {
        enum Kind { Loop, TryFinally, TryExcept, ExceptBody } kind;
        std::vector<size_t> breaks, continues;  // Loop: jumps to patch
        size_t finallyPc = 0;                   // TryFinally: patched list of GOSUBs
        std::vector<size_t> gosubs;
    };
    std::vector<Nest> nests_;
    std::vector<size_t> exitJumps_;
    std::vector<std::pair<int, TypeRef>> withs_;  // temp local holding the record reference or object, its type
    struct DepthGuard {
        int& d;
        DepthGuard(int& depth, const Compiler& c);
        ~DepthGuard() { --d; }
    };
};

}  // namespace tavric
