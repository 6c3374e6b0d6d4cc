{ Issue 11, fault 11: built-ins with odd arguments as Free Pascal gives them: IntToHex of
  negative values and widths above 16, Copy/Delete/Insert/Pos/StringOfChar with
  out-of-range indices and counts, Format with odd arguments. }
program B;
uses SysUtils, Math;
var s: string; i: Integer; k: Int64; c: Char;
procedure W(const x: string); begin Writeln('[', x, ']'); end;
begin
  W(IntToHex(-1, 32)); W(IntToHex(-1, 0)); W(IntToHex(255, 1)); W(IntToHex(255, 20)); W(IntToHex(0, 0)); W(IntToHex(-2, 4));
  k := Low(Int64); W(IntToHex(k, 2)); W(IntToHex(12345, -3)); i := -1; W(IntToHex(i, 4)); W(IntToHex(i, 10));
  W(Copy('hello', 0, 2)); W(Copy('hello', -5, 3)); W(Copy('hello', 3, -1)); W(Copy('hello', 5, 10)); W(Copy('hello', 6, 1));
  W(Copy('hello', 2, High(Integer))); W(Copy('', 1, 1)); W(Copy('hello', 3)); k := High(Int64); W(Copy('hello', 2, k));
  k := Low(Int64); W(Copy('hello', k, 3));
  s := 'hello'; Delete(s, 0, 2); W(s); s := 'hello'; Delete(s, 2, 100); W(s); s := 'hello'; Delete(s, 6, 1); W(s);
  s := 'hello'; Delete(s, 2, -1); W(s); s := 'hello'; Delete(s, -3, 5); W(s); s := 'hello'; Delete(s, 5, 1); W(s);
  s := 'hello'; Insert('XY', s, 0); W(s); s := 'hello'; Insert('XY', s, 100); W(s); s := 'hello'; Insert('XY', s, -5); W(s);
  s := 'hello'; Insert('', s, 2); W(s); s := ''; Insert('ab', s, 3); W(s); s := 'hello'; Insert('XY', s, 6); W(s);
  Writeln(Pos('', 'abc'), Pos('abc', ''), Pos('', ''), Pos('c', 'abc'), Pos('abcd', 'abc'), Pos('b', 'abcb'));
  W(StringOfChar('x', 0)); W(StringOfChar('x', -5)); W(StringOfChar('y', 3));
  W(Format('%5s|%-5s|%.2s|%s', ['ab', 'cd', 'xyz', ''])); W(Format('%d|%3d|%-3d|%.4d|%x|%.4x', [-5, 7, 7, 42, -1, 255]));
  W(Format('%u', [-1])); W(Format('%d', [k])); W(Format('%x', [k])); W(Format('%10.3f|%-10.2f|%.0f', [3.14159, -2.5, 2.5]));
  W(Format('%e|%.3e|%g|%n|%m', [1234.5, 0.000123, 1e-10, 1234567.891, 12.5]));
  W(Format('%1:s %0:s %s', ['a', 'b'])); W(Format('%*d|%-*d', [5, 1, 4, 2])); W(Format('%%|%5.1f%%', [99.44]));
  try W(Format('%d', ['x'])); except on E: Exception do Writeln(E.ClassName, ': ', E.Message); end;
  try W(Format('%s', [])); except on E: Exception do Writeln(E.ClassName, ': ', E.Message); end;
  try W(Format('%', [1])); except on E: Exception do Writeln(E.ClassName, ': ', E.Message); end;
  try W(Format('%z', [1])); except on E: Exception do Writeln(E.ClassName, ': ', E.Message); end;
  try W(Format('%d', [1.5])); except on E: Exception do Writeln(E.ClassName, ': ', E.Message); end;
  W(IntToStr(Low(Int64))); W(IntToStr(-0)); W(UpperCase('aBc1é')); W(LowerCase('ABC')); W(Trim(#9' x '#13#10)); W(TrimLeft('  a ')); W(TrimRight(' a  '));
  W(QuotedStr('it''s')); W(QuotedStr(''));
  try Writeln(StrToInt('')); except on E: Exception do Writeln(E.ClassName, ': ', E.Message); end;
  try Writeln(StrToInt(' 12')); except on E: Exception do Writeln(E.ClassName, ': ', E.Message); end;
  try Writeln(StrToInt('12 ')); except on E: Exception do Writeln(E.ClassName, ': ', E.Message); end;
  try Writeln(StrToInt('$FF')); except on E: Exception do Writeln(E.ClassName, ': ', E.Message); end;
  try Writeln(StrToInt('2147483648')); except on E: Exception do Writeln(E.ClassName, ': ', E.Message); end;
  try Writeln(StrToInt('-2147483649')); except on E: Exception do Writeln(E.ClassName, ': ', E.Message); end;
  try Writeln(StrToInt('4294967295')); except on E: Exception do Writeln(E.ClassName, ': ', E.Message); end;
  try Writeln(StrToInt('0x10')); except on E: Exception do Writeln(E.ClassName, ': ', E.Message); end;
  Writeln(StrToIntDef('', 7), ' ', StrToIntDef('9999999999', 3), ' ', StrToIntDef('-12', 0));
  Writeln(Length(''), ' ', Ord(UpCase('a')));
  Writeln(CompareStr('a', 'b'), ' ', CompareStr('b', 'a'), ' ', CompareText('ABC', 'abd'), ' ', SameText('x', 'X'));
  W(BoolToStr(True)); W(BoolToStr(False, True)); W(FloatToStr(1e15)); W(FloatToStr(123456789012345678)); W(FloatToStr(-0.0));
  Writeln(Odd(-3), ' ', Abs(-5), ' ', Max(3, -4), ' ', Min(Int64(5), Int64(-9)));
  W(StringReplace('aaa', 'a', 'bb', [rfReplaceAll])); W(StringReplace('aAa', 'a', '', [rfReplaceAll, rfIgnoreCase])); W(StringReplace('abc', '', 'x', [rfReplaceAll]));
  W(ExtractFileExt('a.b.c')); W(ExtractFileExt('a.')); W(ExtractFileName('/x/y/')); W(ExtractFilePath('file'));
  W(IntToHex(Int64(-1), 16)); W(IntToHex(4294967295, 0)); W(IntToHex(Int64($100000000), 2));
end.
