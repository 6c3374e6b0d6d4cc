#pragma once
// The built-in routines of the dialect. The compiler checks their arguments; the
// ones that are not turned into plain instructions run through CALLB.

#include <cstdint>

#include "tavric/value.h"

namespace tavric {

#define TAVRIC_BUILTINS(X) \
    X(Length) X(SetLength) X(Copy) X(Delete) X(Insert) X(Pos) X(IntToStr) X(StrToInt) X(StrToIntDef) \
    X(FloatToStr) X(StrToFloat) X(IntToHex) X(UpperCase) X(LowerCase) X(Trim) X(TrimLeft) X(TrimRight) \
    X(StringOfChar) X(Format) X(Chr) X(Ord) X(Succ) X(Pred) X(Inc) X(Dec) X(Low) X(High) X(Abs) X(Sqr) \
    X(Sqrt) X(Round) X(Trunc) X(Frac) X(Int) X(Odd) X(Sin) X(Cos) X(ArcTan) X(Exp) X(Ln) X(Pi) X(Now) \
    X(Date) X(Time) X(FormatDateTime) X(DateToStr) X(TimeToStr) X(Sleep) X(RaiseException) \
    X(GetExceptionMessage) X(Exit) X(Break) X(Continue) X(Halt) X(Assigned) X(SizeOf) X(Include) X(Exclude) \
    X(CompareStr) X(CompareText) X(SameText) X(QuotedStr) X(BoolToStr) X(FloatToStrF) X(StrToFloatDef) \
    X(Max) X(Min) X(Tan) X(Power) X(Ceil) X(Floor) X(AbsF) X(SqrF) X(CopyArr) X(StrToBool) X(Val) X(Str) \
    X(UpCase) X(LowCase) X(ExtractFileName) X(ExtractFilePath) X(ExtractFileExt) X(FileExists) X(AnsiUpperCase) \
    X(AnsiLowerCase) X(StringReplace) X(EncodeDate) X(DecodeDate) X(DayOfWeek) X(IntPower) X(FmtS) X(FmtChr) \
    X(SetLengthArr) X(LengthArr) X(FloatToInt) X(IncStr) X(FreeObj) X(ExceptionRecord) X(ExceptionIs)

enum class Bi : int32_t {
#define TAVRIC_BI_ENUM(n) n,
    TAVRIC_BUILTINS(TAVRIC_BI_ENUM)
#undef TAVRIC_BI_ENUM
    Count_
};

const char* builtinName(Bi b);

class Vm;
// Runs built-in `b` over `n` arguments (references for var arguments); the result goes to `result`.
void callBuiltin(Vm& vm, Bi b, Value* args, int n, Value& result);

}  // namespace tavric
