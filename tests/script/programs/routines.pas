program c4;
uses SysUtils, Math;
type
  TIntArr = array of Integer;
  TStrArr = array of string;
  TPerson = record Name: string; Age: Integer; end;
  TPeople = array of TPerson;
var
  primes: array[2..100] of Boolean;
  i, j, code, n: Integer;
  s, r: string;
  arr: TIntArr;
  words: TStrArr;
  people: TPeople;
  x: Double;
  e: Extended;

function MakeRange(a, b: Integer): TIntArr;
var k: Integer;
begin
  SetLength(Result, b - a + 1);
  for k := a to b do Result[k - a] := k;
end;

function Reverse(const s: string): string;
var k: Integer;
begin
  Result := '';
  for k := Length(s) downto 1 do Result := Result + s[k];
end;

function Join(const parts: array of string; const sep: string): string;
var k: Integer;
begin
  Result := '';
  for k := Low(parts) to High(parts) do
  begin
    if k > Low(parts) then Result := Result + sep;
    Result := Result + parts[k];
  end;
end;

procedure BubbleSort(var a: TIntArr);
var p, q, t: Integer;
begin
  for p := 0 to High(a) - 1 do
    for q := 0 to High(a) - 1 - p do
      if a[q] > a[q + 1] then begin t := a[q]; a[q] := a[q + 1]; a[q + 1] := t; end;
end;

function FindFirst(const a: TIntArr; v: Integer): Integer;
var k: Integer;
begin
  Result := -1;
  for k := 0 to High(a) do
    if a[k] = v then begin Result := k; Exit; end;
end;

function Gcd(a, b: Integer): Integer;
begin
  if b = 0 then Gcd := a else Gcd := Gcd(b, a mod b);
end;

begin
  for i := 2 to 100 do primes[i] := True;
  for i := 2 to 10 do
    if primes[i] then
    begin
      j := i * i;
      while j <= 100 do begin primes[j] := False; j := j + i; end;
    end;
  n := 0;
  for i := 2 to 100 do if primes[i] then begin Write(i, ' '); Inc(n); end;
  Writeln; Writeln('count=', n);
  arr := MakeRange(3, 7);
  Writeln(Length(arr), ' ', arr[0], ' ', arr[4]);
  SetLength(arr, 6); arr[5] := 1;
  BubbleSort(arr);
  for i := 0 to High(arr) do Write(arr[i], ',');
  Writeln;
  Writeln(FindFirst(arr, 5), ' ', FindFirst(arr, 42));
  Writeln(Reverse('stressed'), ' ', Join(['a', 'b', 'c'], '-'));
  SetLength(words, 3); words[0] := 'x'; words[1] := 'y'; words[2] := 'z';
  Writeln(Join(words, '+'));
  SetLength(people, 2);
  people[0].Name := 'Ann'; people[0].Age := 31;
  people[1].Name := 'Bob'; people[1].Age := 25;
  for i := 0 to 1 do with people[i] do Writeln(Name, ' is ', Age);
  Writeln(Gcd(48, 18), ' ', Max(3, 9), ' ', Min(2.5, 1.5):0:1, ' ', Power(2, 8):0:0, ' ', Ceil(2.1), ' ', Floor(-2.1));
  Val('123', n, code); Writeln(n, ' ', code);
  Val('12x', n, code); Writeln(code);
  Str(42, s); Str(3.14159:0:2, r); Writeln(s, ' ', r);
  x := 0.1 + 0.2; Writeln(x = 0.3, ' ', Abs(x - 0.3) < 1e-9);
  Writeln(Format('%.3f %d%%', [x, 50]));
  s := 'The quick brown fox';
  n := 0;
  for i := 1 to Length(s) do if s[i] = ' ' then Inc(n);
  Writeln('spaces=', n, ' upper=', UpperCase(Copy(s, 5, 5)));
  i := 10; j := 3;
  Writeln(i / j:0:4, ' ', i div j, ' ', i mod j, ' ', -i div j);
  Writeln(Ord(High(Char)), ' ', Length(IntToStr(-12345)));
  e := 10; Writeln(e / 4:0:2);
  if (i > 5) and not (j > 5) then Writeln('logic ok') else Writeln('logic bad');
  Writeln(Trunc(7.9), ' ', Round(-7.5), ' ', Round(7.5), ' ', Int(7.9):0:0, ' ', Frac(-7.25):0:2);
  Writeln(StringOfChar('-', 10));
  Writeln(LowerCase('MiXeD'), ' ', Pos('x', 'abc'), ' ', Copy('abc', 0, 2), ' ', Copy('abc', 2, 0), '|');
end.
