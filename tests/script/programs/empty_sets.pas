{ Issue 11, fault 1: the empty set constructor [] goes with every set type. }
program S;
uses SysUtils;
type TFlag = (fBold, fItalic, fUnder); TFlags = set of TFlag;
procedure Show(const c: TFlags); begin Writeln(fBold in c, ' ', fItalic in c, ' ', fUnder in c); end;
procedure P(x: TFlags); begin Show(x); end;
var c: TFlags; d: set of Char; b: Boolean;
begin
  c := [];
  c := c + [fItalic];
  Writeln('ok');
  Show(c);
  c := [] + c;
  Show(c);
  c := c - [];
  Show(c);
  c := c * [];
  Show(c);
  b := c = [];
  Writeln(b, ' ', c <> [], ' ', [] <= c, ' ', c >= []);
  P([]);
  Include(c, fUnder);
  Show(c);
  d := [];
  d := d + ['a'];
  Writeln('a' in d, ' ', fBold in []);
end.
