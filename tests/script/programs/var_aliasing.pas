{ Issue 11, fault 2: var parameters that refer to elements of one variable (array
  elements, record fields, nested arrays, strings, var parameters passed on) all
  alias that variable; copy-on-write never splits it from them. }
program Al;
uses SysUtils;
type TArr = array[1..5] of Integer;
  TRec = record x, y: Integer; s: string; a: TArr; end;
  TGrid = array[1..3] of TArr;
var arr, copyArr: TArr; r, r2: TRec; g: TGrid; s: string; d: array of Integer; ra: array[1..2] of TRec;
procedure Swap(var a, b: Integer); var t: Integer; begin t := a; a := b; b := t; end;
procedure SwapOn(var a, b: Integer); begin Swap(a, b); end;
procedure Both(var whole: TArr; var e: Integer); begin whole[2] := 7; e := e + 100; Writeln(whole[1], ' ', e); end;
procedure RecBoth(var rr: TRec; var f: Integer); begin rr.y := 5; f := f + 1; rr.x := rr.x + 10; Writeln(rr.x, ' ', f); end;
procedure CopyInside(var e: Integer); begin copyArr := arr; e := 99; end;
procedure SetStr(var a, b: string); begin a[1] := 'X'; b := b + '!'; end;
procedure Two(var a: TArr; var b: TArr); begin a[1] := 1; b[1] := b[1] + 1; end;
procedure ElemAndArr(var e: Integer; v: TArr); begin e := 42; Writeln(v[3]); end;
begin
  arr[1] := 10; arr[5] := 0; Swap(arr[1], arr[5]); Writeln(arr[1], ' ', arr[5]);
  SwapOn(arr[1], arr[5]); Writeln(arr[1], ' ', arr[5]);
  arr[1] := 1; Both(arr, arr[1]); Writeln(arr[1], ' ', arr[2]);
  r.x := 1; RecBoth(r, r.x); Writeln(r.x, ' ', r.y);
  r.a[1] := 3; r.a[2] := 4; Swap(r.a[1], r.a[2]); Writeln(r.a[1], r.a[2]);
  g[1][2] := 12; g[2][1] := 21; Swap(g[1][2], g[2][1]); Writeln(g[1][2], ' ', g[2][1]);
  g[3] := g[1]; Swap(g[1][1], g[3][1]); g[1][1] := 5; Writeln(g[1][1], g[3][1]);
  arr[3] := 3; CopyInside(arr[3]); Writeln(arr[3], ' ', copyArr[3]);
  s := 'abc'; SetStr(s, s); Writeln(s);
  Two(arr, arr); Writeln(arr[1]);
  arr[3] := 3; ElemAndArr(arr[3], arr); Writeln(arr[3]);
  ra[1].x := 1; ra[2].x := 2; Swap(ra[1].x, ra[2].x); Writeln(ra[1].x, ra[2].x);
  r2 := r; Swap(r.x, r2.x); Writeln(r.x, ' ', r2.x);
  SetLength(d, 3); d[0] := 1; d[2] := 3; Swap(d[0], d[2]); Writeln(d[0], d[2]);
  with ra[1] do begin x := 50; Swap(x, ra[2].x); end; Writeln(ra[1].x, ra[2].x);
end.
