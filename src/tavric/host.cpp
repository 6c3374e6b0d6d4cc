// HostCall: how host functions read their arguments and set results and var parameters.

#include "tavric/host.h"

#include <cmath>

#include "tavric/internal/variant_ops.h"
#include "tavric/internal/vm.h"

namespace tavric {

const char* errorClassName(ErrorKind kind)
{
    switch (kind) {
    case ErrorKind::DivByZero: return "EDivByZero";
    case ErrorKind::InvalidOp: return "EInvalidOp";
    case ErrorKind::Range: return "ERangeError";
    case ErrorKind::Convert: return "EConvertError";
    case ErrorKind::ListIndex: return "EStringListError";
    case ErrorKind::NilObject: return "EAccessViolation";
    case ErrorKind::InvalidPointer: return "EInvalidPointer";
    case ErrorKind::StackOverflow: return "EStackOverflow";
    case ErrorKind::OutOfMemory: return "EOutOfMemory";
    case ErrorKind::Variant: return "EVariantError";
    case ErrorKind::External: return "EExternalException";
    case ErrorKind::InOut: return "EInOutError";
    case ErrorKind::FileOpen: return "EFOpenError";
    case ErrorKind::FileCreate: return "EFCreateError";
    case ErrorKind::Error: case ErrorKind::User: case ErrorKind::Internal: break;
    }
    return "Exception";
}

Value& HostCall::targetOf(int i, bool write)
{
    if (i < 0 || i >= count_) throw ScriptError(ErrorKind::Internal, "Host call argument out of range");
    return *resolveRef(args_[i], write);
}

int64_t HostCall::intArg(int i) const
{
    Value& v = const_cast<HostCall*>(this)->targetOf(i, false);
    if (v.kind == VK::Float) return std::fabs(v.f) < 9e18 ? static_cast<int64_t>(v.f) : 0;
    return v.kind == VK::Int ? v.i : 0;
}

double HostCall::floatArg(int i) const
{
    Value& v = const_cast<HostCall*>(this)->targetOf(i, false);
    if (v.kind == VK::Int) return static_cast<double>(v.i);
    return v.kind == VK::Float ? v.f : 0.0;
}

std::string HostCall::stringArg(int i) const
{
    Value& v = const_cast<HostCall*>(this)->targetOf(i, false);
    if (v.kind == VK::Str || v.kind == VK::Empty) return v.str();
    return variantToString(v);
}

HostObject* HostCall::objectArg(int i) const
{
    Value& v = const_cast<HostCall*>(this)->targetOf(i, false);
    if (v.kind != VK::Obj || !v.h) throw ScriptError(ErrorKind::NilObject, "Access violation: the object is nil");
    auto* o = static_cast<HostObject*>(v.h);
    if (o->freed) throw ScriptError(ErrorKind::NilObject, "Access violation: the object has been freed");
    return o;
}

void HostCall::setVar(int i, int64_t v)
{
    Value& t = targetOf(i, true);
    Sub sub = t.sub;
    t.release();
    t = Value::ofInt(v, sub);
}

void HostCall::setVar(int i, double v)
{
    Value& t = targetOf(i, true);
    t.release();
    t = Value::ofFloat(v);
}

void HostCall::setVar(int i, const std::string& v)
{
    Value& t = targetOf(i, true);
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
