program c5(output);
type TMatrix = array[1..3, 1..3] of Real;
     TVec = array[1..3] of Integer;
var m, m2: TMatrix; i, j: Integer; v: TVec; c: Char; s: string; total: Real;
procedure Identity(var a: TMatrix);
var r, k: Integer;
begin
  for r := 1 to 3 do for k := 1 to 3 do if r = k then a[r, k] := 1 else a[r][k] := 0;
end;
function Trace(const a: TMatrix): Real;
var r: Integer;
begin
  Result := 0;
  for r := 1 to 3 do Result := Result + a[r, r];
end;
procedure Scale(var a: TVec; f: Integer);
var k: Integer;
begin
  for k := Low(a) to High(a) do a[k] := a[k] * f;
end;
function Count(const s: string; c: Char): Integer;
var k: Integer;
begin
  Count := 0;
  for k := 1 to Length(s) do if s[k] = c then Result := Result + 1;
end;
begin
  Identity(m);
  m2 := m; m2[2, 2] := 5;
  Writeln(Trace(m):0:1, ' ', Trace(m2):0:1);
  for i := 1 to 3 do v[i] := i;
  Scale(v, 3);
  Inc(v[2], 10);
  Writeln(v[1], ' ', v[2], ' ', v[3]);
  s := '';
  for c := 'a' to 'f' do if c in ['a', 'e', 'i', 'o', 'u'] then s := s + UpCase(c) else s := s + c;
  Writeln(s, ' ', Count('banana', 'a'));
  if s = 'AbcdEf' then else Writeln('no');
  total := 0;
  for i := 1 to 10 do total := total + 1 / i;
  Writeln(total:8:4);
  j := 0;
  for i := 1 to 100 do
  begin
    if i mod 3 = 0 then Continue;
    if i > 20 then Break;
    j := j + i;
  end;
  Writeln(j);
  case j of
    0..100: Writeln('small');
    101..1000: begin Writeln('medium'); Writeln('!'); end;
  else
    Writeln('large');
    Writeln('!!');
  end;
  Writeln(Ord('A') + 1, Chr(Ord('A') + 2), ' ', Succ('y'));
end.
