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

// A runtime error raised by the VM, a built-in or host code. Scripts can catch it.
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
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
    Vm& vm() { return vm_; }
private:
    Value& targetOf(int i);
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
