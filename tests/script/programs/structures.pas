program c3;
{$DEFINE FOO}
uses SysUtils;
type
  TDay = (Mon, Tue, Wed, Thu, Fri);
  TDays = set of TDay;
  TItem = record name: string; qty: Integer; tags: array[1..2] of string; end;
  TItems = array of TItem;
  TMatrix = array of array of Integer;
var
  items: TItems;
  it: TItem;
  m: TMatrix;
  days: TDays;
  d: TDay;
  i, j, total: Integer;
  s, u: string;
  arr: array[-2..2] of Integer;
  cnt: Cardinal;
  w: Word;
  sh: ShortInt;
  i64: Int64;
  bool: Boolean;
  c: Char;

procedure Bump(var x: Integer);
begin
  x := x + 1;
end;

function Describe(const it: TItem): string;
begin
  Result := it.name + '=' + IntToStr(it.qty);
end;

function MakeItem(const n: string; q: Integer): TItem;
begin
  Result.name := n;
  Result.qty := q;
  Result.tags[1] := 'new';
end;

begin
  SetLength(items, 3);
  for i := 0 to 2 do begin
    items[i].name := 'item' + IntToStr(i);
    items[i].qty := i * 10;
  end;
  it := items[1];
  it.qty := 999;
  Writeln(Describe(items[1]), ' ', Describe(it));
  Bump(items[2].qty);
  Writeln(items[2].qty);
  it := MakeItem('x', 5);
  Writeln(Describe(it), ' ', it.tags[1], '|', it.tags[2], '|');
  SetLength(m, 3, 4);
  for i := 0 to 2 do for j := 0 to 3 do m[i][j] := i * j;
  total := 0;
  for i := 0 to High(m) do for j := 0 to High(m[i]) do total := total + m[i, j];
  Writeln(total, ' ', Length(m), ' ', Length(m[0]));
  days := [Mon, Wed];
  Include(days, Fri);
  Exclude(days, Mon);
  for d := Mon to Fri do if d in days then Write(Ord(d), ' ');
  Writeln;
  Writeln(Wed in days, ' ', [Mon] <= [Mon, Tue], ' ', days = [Wed, Fri]);
  for i := -2 to 2 do arr[i] := i * i;
  Writeln(arr[-2], ' ', arr[0], ' ', Low(arr), ' ', High(arr), ' ', Length(arr));
  s := 'hello';
  u := s;
  u[1] := 'H';
  Writeln(s, ' ', u);
  cnt := 4294967295; Inc(cnt); Writeln(cnt);
  w := 0; Dec(w); Writeln(w);
  sh := 127; Inc(sh); Writeln(sh);
  i64 := 9223372036854775807; Writeln(i64);
  i := MaxInt; Inc(i); Writeln(i);
  {$IFDEF FOO}
  Writeln('foo defined');
  {$ELSE}
  Writeln('foo not defined');
  {$ENDIF}
  {$IFNDEF BAR}
  Writeln('bar not defined');
  {$ENDIF}
  bool := not (1 > 2) or False;
  Writeln(bool, ' ', Ord(bool), ' ', Ord(False));
  c := 'z';
  Writeln(c, ' ', Ord(c) - Ord('a'), ' ', UpCase(c), ' ', Chr(Ord(c) - 1));
  s := '';
  for c := 'a' to 'e' do s := s + c;
  Writeln(s, ' ', Copy(s, 2, 100), ' ', Copy(s, 10, 2), '|');
  Writeln(Length(''), ' ', Pos('z', s), ' ', CompareText('ABC', 'abc'), ' ', SameText('a', 'A'));
  Writeln(Format('[%5.1f] [%-5d] [%3s] [%.3d]', [3.14159, 7, 'abcdef', 5]));
  Writeln(IntToStr(-42), ' ', StrToFloat('2.5'):0:1, ' ', 1e3:0:0);
  Writeln(QuotedStr('it''s'));
end.
