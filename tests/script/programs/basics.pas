program c1;
uses SysUtils;
type
  TColor = (Red, Green, Blue);
  TPoint = record x, y: Integer; end;
  TRect = record a, b: TPoint; name: string; end;
  TArr = array[1..5] of Integer;
  TGrid = array[0..2, 0..2] of Integer;
  TDyn = array of Integer;
const
  N = 5;
  Names: array[0..2] of string = ('zero', 'one', 'two');
  Pi2 = 3.14159 * 2;
var
  a, b: TArr;
  g: TGrid;
  d, e: TDyn;
  p, q: TPoint;
  r: TRect;
  c: TColor;
  i, j, k: Integer;
  s, t: string;
  ch: Char;
  bb: Byte;
  st: set of Char;

function Fib(n: Integer): Integer;
begin
  if n < 2 then Result := n else Result := Fib(n - 1) + Fib(n - 2);
end;

function Fact(n: Integer): Int64;
begin
  if n <= 1 then Fact := 1 else Fact := n * Fact(n - 1);
end;

procedure Swap(var x, y: Integer);
var t: Integer;
begin
  t := x; x := y; y := t;
end;

procedure Fill(var arr: TArr; v: Integer);
var i: Integer;
begin
  for i := Low(arr) to High(arr) do arr[i] := v * i;
end;

function Sum(const xs: array of Integer): Integer;
var i: Integer;
begin
  Result := 0;
  for i := 0 to High(xs) do Result := Result + xs[i];
end;

procedure Later; forward;

procedure Early;
begin
  Later;
end;

procedure Later;
begin
  Writeln('later called');
end;

begin
  Writeln(Fib(20));
  Writeln(Fact(15));
  i := 3; j := 4; Swap(i, j); Writeln(i, ' ', j);
  Fill(a, 2); b := a; b[1] := 100;
  Writeln(a[1], ' ', b[1], ' ', a[5]);
  for i := 0 to 2 do for j := 0 to 2 do g[i, j] := i * 3 + j;
  Writeln(g[2, 1], ' ', g[1][2]);
  SetLength(d, 3); d[0] := 1; d[1] := 2; d[2] := 3;
  e := d; e[0] := 99; Writeln(d[0], ' ', Length(d), ' ', High(d));
  p.x := 1; p.y := 2; q := p; q.x := 10; Writeln(p.x, ' ', q.x);
  r.a := p; r.b.x := 7; r.name := 'rect'; Writeln(r.a.y, ' ', r.b.x, ' ', r.name);
  with r do begin a.x := 42; name := name + '!'; end;
  Writeln(r.a.x, ' ', r.name);
  c := Green; Writeln(Ord(c), ' ', c); c := Succ(c); Writeln(c);
  for c := Red to Blue do Write(Ord(c)); Writeln;
  s := 'Hello'; t := s; t[1] := 'J'; Writeln(s, ' ', t);
  s := s + ', World'; Writeln(s, ' ', Length(s), ' ', Pos('World', s));
  Writeln(Copy(s, 1, 5), '|', UpperCase(s), '|', LowerCase(s));
  Delete(s, 1, 7); Writeln(s); Insert('Big ', s, 1); Writeln(s);
  ch := 'A'; Inc(ch); Writeln(ch, Chr(67), Ord('a'));
  bb := 255; Inc(bb); Writeln(bb);
  st := ['a'..'z', '0']; Writeln('q' in st, ' ', 'Q' in st, ' ', '0' in st);
  Writeln(Sum([1, 2, 3, 4]), ' ', Sum(a));
  Writeln(Names[1], ' ', N * 2, ' ', Pi2:0:3);
  Early;
  k := 0;
  for i := 1 to 10 do begin if i mod 2 = 0 then continue; if i > 7 then break; k := k + i; end;
  Writeln(k);
  i := 0; while i < 5 do Inc(i, 2); Writeln(i);
  i := 10; repeat Dec(i, 3) until i < 0; Writeln(i);
  for i := 5 downto 1 do Write(i); Writeln;
  case i of 0: Writeln('zero'); 1..3: Writeln('small'); else Writeln('other'); end;
  case 'x' of 'a', 'b': Writeln('ab'); 'x'..'z': Writeln('xyz'); end;
  Writeln(7 div 2, ' ', -7 div 2, ' ', 7 mod 3, ' ', -7 mod 3, ' ', 7 / 2:0:1);
  Writeln(5 and 3, ' ', 5 or 3, ' ', 5 xor 3, ' ', not 0, ' ', 1 shl 10, ' ', 1024 shr 3);
  Writeln((1 < 2) and (3 > 2), ' ', not True, ' ', True xor True);
  Writeln(Abs(-5), ' ', Sqr(7), ' ', Sqrt(16):0:1, ' ', Round(2.5), ' ', Round(3.5), ' ', Trunc(-2.7));
  Writeln(IntToStr(123) + '!', ' ', StrToInt('456') + 1, ' ', StrToIntDef('x', -1));
  Writeln(Trim('  ab  '), '|', TrimLeft('  ab  '), '|', TrimRight('  ab  '), '|');
  Writeln(StringOfChar('*', 5), ' ', IntToHex(255, 4), ' ', Odd(3), ' ', Pred(10));
  Writeln(High(Integer), ' ', Low(Integer), ' ', High(Byte), ' ', MaxInt);
end.
