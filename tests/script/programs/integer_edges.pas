{ Integer arithmetic as Free Pascal does it with overflow checks off: values wrap at
  their type's width when stored or passed; shifts take the count modulo the width of
  the left operand; Low(Int64) div -1 is a division error; Sqr and Abs of 32-bit
  integers stay 32-bit; Trunc and Round of reals beyond Int64 are invalid operations. }
program IntegerEdges;
uses SysUtils, Math;
var i, j, sh: Integer; k, m: Int64; b: Byte; w: Word; si: ShortInt; sm: SmallInt; c: Cardinal;
  sub: 0..200; arr: array[1..3] of Integer; rec: record f: Byte; end;
procedure P(a: Integer); begin Writeln('P ', a); end;
procedure PB(a: Byte); begin Writeln('PB ', a); end;
function F(x: Int64): Integer; begin Result := x; end;
procedure Try1(x: Double);
begin
  try Writeln(Trunc(x)); except on E: Exception do Writeln(E.ClassName, ': ', E.Message); end;
  try Writeln(Round(x)); except on E: Exception do Writeln(E.ClassName, ': ', E.Message); end;
end;
begin
  i := 1; sh := 32; Writeln(i shl sh); sh := 33; Writeln(i shl sh); sh := 31; Writeln(i shl sh);
  k := 1; sh := 64; Writeln(k shl sh); sh := 65; Writeln(k shl sh); sh := 63; Writeln(k shl sh);
  i := -1; sh := 1; Writeln(i shr sh); sh := 32; Writeln(i shr sh); sh := 0; Writeln(i shr sh);
  k := -1; sh := 1; Writeln(k shr sh); sh := 64; Writeln(k shr sh);
  i := -8; sh := 2; Writeln(i shl sh, ' ', i shr sh);
  b := 255; sh := 1; Writeln(b shl sh, ' ', b shr sh);
  c := $80000001; sh := 1; Writeln(c shl sh, ' ', c shr sh); sh := 33; Writeln(c shl sh, ' ', c shr sh);
  w := $8001; sh := 17; Writeln(w shl sh); b := $81; sh := -1; Writeln(b shl sh, ' ', b shr sh);
  i := 1; k := 40; Writeln(i shl k, ' ', k shl i);
  Writeln(1 shl 32, ' ', 1 shl 31, ' ', -1 shr 1, ' ', 1 shl 64, ' ', -8 shr 1, ' ', -1 and 3);
  i := Low(Integer); j := -1; Writeln(i div j); Writeln(i mod j); i := i div j; Writeln(i);
  k := Low(Int64); m := -1;
  try Writeln(k mod m); except on E: Exception do Writeln(E.ClassName, ' ', E.Message); end;
  try Writeln(k div m); except on E: Exception do Writeln(E.ClassName, ' ', E.Message); end;
  k := Low(Int64); Writeln(k - 2); Writeln(-k); Writeln(Abs(k));
  i := High(Integer); i := i + 1; Writeln(i); Writeln(High(Integer) + 1);
  i := High(Integer); Writeln(i + 1); Writeln(i * 2); Writeln(i * i);
  k := High(Int64); Writeln(k + 1); Writeln(k * 2);
  b := 250; b := b + 10; Writeln(b); w := 65535; w := w + 1; Writeln(w); si := 127; si := si + 1; Writeln(si);
  sm := 32767; sm := sm + 1; Writeln(sm); c := 0; c := c - 1; Writeln(c);
  k := 3000000000; P(k); PB(k); Writeln(F(k));
  arr[1] := k; rec.f := k; sub := k; Writeln(arr[1], ' ', rec.f, ' ', sub);
  i := 5; Inc(i, High(Integer)); Writeln(i); k := High(Int64); Inc(k); Writeln(k);
  b := 255; Inc(b); Writeln(b); c := 0; Dec(c); Writeln(c);
  k := 3000000000; for i := 2147483646 to k do begin Write(i, ' '); if i < 0 then break; end; Writeln('for');
  i := -2147483647; Writeln(-i - 2); Writeln(Sqr(i));
  w := 65535; Writeln(Sqr(w)); sm := -32768; Writeln(Sqr(sm), ' ', Abs(sm)); i := 46341; Writeln(Sqr(i));
  si := -128; Writeln(Abs(si), ' ', Sqr(si)); i := Low(Integer); Writeln(Abs(i), ' ', -i);
  Writeln(Integer(3000000000), ' ', Byte(300), ' ', ShortInt(200), ' ', Word(-1), ' ', Cardinal(-1));
  Try1(1e30); Try1(-1e30); Try1(9.2233720368547758e18); Try1(-9.2233720368547758e18); Try1(9.2233720368547748e18);
  Writeln(Ceil(3e9), ' ', Floor(-3e9), ' ', Ceil(2.5), ' ', Floor(-2.5));
  try Writeln(Ceil(1e30)); except on E: Exception do Writeln(E.ClassName, ': ', E.Message); end;
end.
