// HostCall: how host functions read their arguments and set results and var parameters.

#include "tavric/host.h"

#include <cmath>

#include "tavric/internal/variant_ops.h"
#include "tavric/internal/vm.h"

namespace tavric {

Value& HostCall::targetOf(int i)
{
    if (i < 0 || i >= count_) throw ScriptError("Host call argument out of range");
    Value& v = args_[i];
    return v.isRef() ? *v.target() : v;
}

int64_t HostCall::intArg(int i) const
{
    Value& v = const_cast<HostCall*>(this)->targetOf(i);
    if (v.kind == VK::Float) return std::fabs(v.f) < 9e18 ? static_cast<int64_t>(v.f) : 0;
    return v.kind == VK::Int ? v.i : 0;
}

double HostCall::floatArg(int i) const
{
    Value& v = const_cast<HostCall*>(this)->targetOf(i);
    if (v.kind == VK::Int) return static_cast<double>(v.i);
    return v.kind == VK::Float ? v.f : 0.0;
}

std::string HostCall::stringArg(int i) const
{
    Value& v = const_cast<HostCall*>(this)->targetOf(i);
    if (v.kind == VK::Str || v.kind == VK::Empty) return v.str();
    return variantToString(v);
}

HostObject* HostCall::objectArg(int i) const
{
    Value& v = const_cast<HostCall*>(this)->targetOf(i);
    if (v.kind != VK::Obj || !v.h) throw ScriptError("Access violation: the object is nil");
    auto* o = static_cast<HostObject*>(v.h);
    if (o->freed) throw ScriptError("Access violation: the object has been freed");
    return o;
}

void HostCall::setVar(int i, int64_t v)
{
    Value& t = targetOf(i);
    Sub sub = t.sub;
    t.release();
    t = Value::ofInt(v, sub);
}

void HostCall::setVar(int i, double v)
{
    Value& t = targetOf(i);
    t.release();
    t = Value::ofFloat(v);
}

void HostCall::setVar(int i, const std::string& v)
{
    Value& t = targetOf(i);
    t.release();
    t = Value::ofString(v);
}

void HostCall::setResult(int64_t v) { result_->release(); *result_ = Value::ofInt(v); }
void HostCall::setResult(bool v) { result_->release(); *result_ = Value::ofInt(v ? 1 : 0, Sub::Bool); }
void HostCall::setResult(double v) { result_->release(); *result_ = Value::ofFloat(v); }
void HostCall::setResult(const std::string& v) { result_->release(); *result_ = Value::ofString(v); }
void HostCall::setResultObject(HostObject* o)
{
    result_->release();
    result_->kind = VK::Obj;
    result_->h = o;
}

int HostCall::currentRow() const { return vm_.currentRow(); }
std::string HostCall::currentLineText() const { return vm_.currentLineText(); }
bool HostCall::stopRequested() const { return vm_.stopRequested(); }

}  // namespace tavric
