{ Issue 11, fault 11: StrToInt, StrToIntDef and Val as Free Pascal: Int64 texts wrap to
  Integer, prefixes $ 0x % &, no trailing blanks, the position of the first wrong
  character; Format's unknown and unfinished specifiers. }
program S;
uses SysUtils;
procedure T(const s: string);
var v: Integer; c: Integer;
begin
  try Writeln(StrToInt(s)); except on E: Exception do Writeln(E.ClassName, ': ', E.Message); end;
  Val(s, v, c); Writeln(v, ' ', c);
end;
begin
  T('9999999999'); T('99999999999999999999'); T('9223372036854775808'); T('-9223372036854775808'); T('18446744073709551615');
  T(' 7'); T('7 '); T('+5'); T('-'); T('$'); T('$fffffffff'); T('0x1F'); T('%101'); T('&17'); T('1e3'); T('');
  Writeln(Format('%z|x', [1]), '|', Format('a%', [1]), '|');
  try Writeln(Format('%5', [1])); except on E: Exception do Writeln(E.ClassName, ': ', E.Message); end;
end.
