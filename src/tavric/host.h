#pragma once
// What a host program registers with the engine: functions given by their Pascal
// declaration text, classes with methods and properties, and the objects behind
// them. Host code sees arguments through HostCall.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tavric/value.h"

namespace tavric {

// What kind of runtime error happened, carried from where it is raised to the
// script's except blocks (as Free Pascal's SysUtils exception classes) and to the host.
enum class ErrorKind {
    Error,            // any other failure, host code's by default      -> Exception
    DivByZero,        // integer or real division by zero               -> EDivByZero
    InvalidOp,        // invalid floating point operation, bad real     -> EInvalidOp
    Range,            // index out of range, range check, set element   -> ERangeError
    Convert,          // text that is no number, a bad Format string    -> EConvertError
    ListIndex,        // a string list index out of bounds              -> EStringListError
    NilObject,        // a nil or freed object used                     -> EAccessViolation
    InvalidPointer,   // an object freed twice                          -> EInvalidPointer
    StackOverflow,    // call depth or value stack exhausted            -> EStackOverflow
    OutOfMemory,      // a size limit passed or an allocation failed    -> EOutOfMemory
    Variant,          // a variant that cannot be converted or combined -> EVariantError
    External,         // an external library or routine not found       -> EExternalException
    InOut,            // input that Readln cannot convert               -> EInOutError
    FileOpen,         // a file that cannot be opened for reading       -> EFOpenError
    FileCreate,       // a file that cannot be created or written       -> EFCreateError
    User,             // raised by the script (raise, RaiseException): the class is the script's
    Internal,         // an invalid instruction: a fault of the engine  -> Exception
};

// The SysUtils class name of a kind ("EDivByZero"); "Exception" for Error, User and Internal.
const char* errorClassName(ErrorKind kind);

// A runtime error raised by the VM, a built-in or host code. Scripts can catch it.
struct ScriptError : std::runtime_error {
    explicit ScriptError(const std::string& message, ErrorKind k = ErrorKind::Error) : std::runtime_error(message), kind(k) {}
    ScriptError(ErrorKind k, const std::string& message) : std::runtime_error(message), kind(k) {}
    ErrorKind kind;
};

struct HostClass;

// An instance of a host class as the script holds it. Free marks it freed; any
// later use is a runtime error, while the memory lives until the last reference goes.
struct HostObject : HeapObj {
    const HostClass* cls = nullptr;
    bool freed = false;
    virtual void release() {}  // frees what the object owns (called by Free)
};

class Vm;

class HostCall {
public:
    HostCall(Vm& vm, Value* args, int count, Value* result) : vm_(vm), args_(args), count_(count), result_(result) {}
    int argCount() const { return count_; }
    int64_t intArg(int i) const;
    double floatArg(int i) const;
    bool boolArg(int i) const { return intArg(i) != 0; }
    std::string stringArg(int i) const;
    // The object of argument i (Self for methods is argument 0); fails on nil or freed.
    HostObject* objectArg(int i) const;
    template <class T> T* self() const { return static_cast<T*>(objectArg(0)); }
    // Writes to a var or out parameter.
    void setVar(int i, int64_t v);
    void setVar(int i, double v);
    void setVar(int i, const std::string& v);
    void setResult(int64_t v);
    void setResult(int v) { setResult(static_cast<int64_t>(v)); }
    void setResult(bool v);
    void setResult(double v);
    void setResult(const std::string& v);
    void setResult(const char* v) { setResult(std::string(v)); }
    void setResultObject(HostObject* o);  // takes a reference
    // The source row of the statement being executed.
    int currentRow() const;
    // The text of that source line as written.
    std::string currentLineText() const;
    // True once the host has asked the run to stop: long host work can end early.
    bool stopRequested() const;
    [[noreturn]] void fail(const std::string& message) const { throw ScriptError(message); }
    [[noreturn]] void fail(ErrorKind kind, const std::string& message) const { throw ScriptError(kind, message); }
    Vm& vm() { return vm_; }
private:
    Value& targetOf(int i, bool write);
    Vm& vm_;
    Value* args_;
    int count_;
    Value* result_;
};

using HostFunction = std::function<void(HostCall&)>;

struct HostMethod {
    std::string declaration;  // "function Add(const S: string): Integer"
    HostFunction fn;
};

struct HostProperty {
    std::string declaration;  // "property Strings[Index: Integer]: string" or "property Count: Integer"
    HostFunction getter;      // args: Self [, index]
    HostFunction setter;      // args: Self [, index], value; empty for read-only
    bool isDefault = false;   // Obj[i] means Obj.Prop[i]
};

struct HostClass {
    std::string name;
    const HostClass* parent = nullptr;
    std::vector<HostMethod> methods;       // "constructor Create" is a method too; it gets no Self
    std::vector<HostProperty> properties;

    HostClass& method(std::string declaration, HostFunction fn)
    {
        methods.push_back({std::move(declaration), std::move(fn)});
        return *this;
    }
    HostClass& property(std::string declaration, HostFunction getter, HostFunction setter = {}, bool isDefault = false)
    {
        properties.push_back({std::move(declaration), std::move(getter), std::move(setter), isDefault});
        return *this;
    }
};

}  // namespace tavric
