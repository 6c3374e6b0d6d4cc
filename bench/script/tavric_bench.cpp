// The same four tasks in Tavric Script and in Lua 5.4: a pass over a 72 x 72 x 8
// integer grid, recursive fib(30), a string of 200000 appended numbers, and
// sorting 3000 integers. Each Tavric task also runs with a line event attached.

#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <stdexcept>
#include <string>

#include "tavric/engine.h"

namespace {

// Runs equivalent programs in two script engines and times only their execution. A Task pairs the
// two sources; each source checks its own result and raises an error when it is wrong, which ends
// the benchmark as failed. runTavric and runLua compile a source once, then execute it in each
// iteration. TASK_BENCHMARKS turns one Task into three registered benchmarks.
struct Task {
    const char* tavric;
    const char* lua;
};

// Both versions set up their grid anew on each run. Lua has no multidimensional arrays, so it
// nests tables and fills them with 0 first. The last cell of pass 4 holds (72 * 72 + 8 * 4) mod
// 251 = 196.
const Task kGrid = {
    R"(var g: array[1..72, 1..72, 1..8] of Integer; x, y, z, pass: Integer; sum: Int64;
begin
  sum := 0;
  for pass := 1 to 4 do begin
    for x := 1 to 72 do
      for y := 1 to 72 do
        for z := 1 to 8 do
          g[x, y, z] := (x * y + z * pass) mod 251;
    for x := 1 to 72 do
      for y := 1 to 72 do
        for z := 1 to 8 do
          sum := sum + g[x, y, z];
  end;
  if sum <> 20184514 then RaiseException('wrong sum');
end.)",
    R"(local g = {}
for x = 1, 72 do local gx = {}; g[x] = gx; for y = 1, 72 do local gy = {}; gx[y] = gy; for z = 1, 8 do gy[z] = 0 end end end
local sum = 0
for pass = 1, 4 do
  for x = 1, 72 do for y = 1, 72 do for z = 1, 8 do g[x][y][z] = (x * y + z * pass) % 251 end end end
  for x = 1, 72 do for y = 1, 72 do for z = 1, 8 do sum = sum + g[x][y][z] end end end
end
if sum ~= 20184514 then error("wrong sum " .. sum) end)"};

// Almost pure call overhead: Fib(30) takes 2692537 calls, counting the outermost.
const Task kFib = {
    R"(function Fib(n: Integer): Integer;
begin
  if n < 2 then Result := n else Result := Fib(n - 1) + Fib(n - 2);
end;
begin
  if Fib(30) <> 832040 then RaiseException('wrong fib');
end.)",
    R"(local function fib(n) if n < 2 then return n else return fib(n - 1) + fib(n - 2) end end
if fib(30) ~= 832040 then error("wrong fib") end)"};

// The length follows from the digits: 9 + 180 + 2700 + 36000 + 450000 for one to five digits, plus
// 100001 * 6, gives 1088895. Lua joins the pieces once at the end, since its strings are immutable
// and appending would copy the whole string each time.
const Task kStrings = {
    R"(var s: string; i: Integer;
begin
  s := '';
  for i := 1 to 200000 do s := s + IntToStr(i);
  if Length(s) <> 1088895 then RaiseException('wrong length');
end.)",
    R"(local t = {}
for i = 1, 200000 do t[#t + 1] = tostring(i) end
local s = table.concat(t)
if #s ~= 1088895 then error("wrong length") end)"};

// Both sides generate the same numbers from the same seed: the first step gives 1406932606, so
// a[0] is 32606. The Lua table also starts at index 0, which keeps pivots and bounds identical.
const Task kSort = {
    R"(var a: array of Integer; i, seed: Integer;
procedure QuickSort(lo, hi: Integer);
var i, j, pivot, t: Integer;
begin
  i := lo; j := hi; pivot := a[(lo + hi) div 2];
  repeat
    while a[i] < pivot do i := i + 1;
    while a[j] > pivot do j := j - 1;
    if i <= j then begin t := a[i]; a[i] := a[j]; a[j] := t; i := i + 1; j := j - 1; end;
  until i > j;
  if lo < j then QuickSort(lo, j);
  if i < hi then QuickSort(i, hi);
end;
begin
  SetLength(a, 3000);
  seed := 12345;
  for i := 0 to 2999 do begin seed := (seed * 1103515245 + 12345) mod 2147483648; a[i] := seed mod 100000; end;
  QuickSort(0, 2999);
  for i := 1 to 2999 do if a[i - 1] > a[i] then RaiseException('not sorted');
end.)",
    R"(local a = {}
local seed = 12345
for i = 0, 2999 do seed = (seed * 1103515245 + 12345) % 2147483648; a[i] = seed % 100000 end
local function quicksort(lo, hi)
  local i, j = lo, hi
  local pivot = a[(lo + hi) // 2]
  repeat
    while a[i] < pivot do i = i + 1 end
    while a[j] > pivot do j = j - 1 end
    if i <= j then a[i], a[j] = a[j], a[i]; i = i + 1; j = j - 1 end
  until i > j
  if lo < j then quicksort(lo, j) end
  if i < hi then quicksort(i, hi) end
end
quicksort(0, 2999)
for i = 1, 2999 do if a[i - 1] > a[i] then error("not sorted") end end)"};

void runTavric(benchmark::State& state, const Task& task, bool lineEvents)
{
    tavric::Engine engine;
    if (!engine.compile(task.tavric)) {
        state.SkipWithError(engine.messages().back().fullText().c_str());
        return;
    }
    long lines = 0;
    // Attached only on request, so that the plain variant runs without a handler and the
    // difference between the two is the cost of line events.
    if (lineEvents) engine.onLine([&lines](int) { ++lines; });
    for (auto _ : state) {
        if (!engine.execute()) {
            state.SkipWithError(engine.runtimeError()->ideText().c_str());
            return;
        }
    }
    benchmark::DoNotOptimize(lines);
}

void runLua(benchmark::State& state, const Task& task)
{
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    if (luaL_loadstring(L, task.lua) != LUA_OK) {
        state.SkipWithError(lua_tostring(L, -1));
        lua_close(L);
        return;
    }
    // lua_pcall consumes the function it calls, so the compiled chunk is kept in the registry and
    // pushed again for each iteration. luaL_ref also pops it, leaving the stack empty.
    int chunk = luaL_ref(L, LUA_REGISTRYINDEX);
    for (auto _ : state) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, chunk);
        if (lua_pcall(L, 0, 0, 0) != LUA_OK) {
            // The message belongs to the Lua state, so it is handed over before lua_close; break,
            // not return, leads there.
            state.SkipWithError(lua_tostring(L, -1));
            break;
        }
    }
    lua_close(L);
}

// The first argument becomes part of the names: Fib30 yields BM_Fib30_Tavric,
// BM_Fib30_TavricLineEvents and BM_Fib30_Lua.
#define TASK_BENCHMARKS(Name, task)                                                               \
    void BM_##Name##_Tavric(benchmark::State& s) { runTavric(s, task, false); }                  \
    void BM_##Name##_TavricLineEvents(benchmark::State& s) { runTavric(s, task, true); }         \
    void BM_##Name##_Lua(benchmark::State& s) { runLua(s, task); }                               \
    BENCHMARK(BM_##Name##_Tavric)->Unit(benchmark::kMillisecond);                                \
    BENCHMARK(BM_##Name##_TavricLineEvents)->Unit(benchmark::kMillisecond);                      \
    BENCHMARK(BM_##Name##_Lua)->Unit(benchmark::kMillisecond);

TASK_BENCHMARKS(Grid72x72x8, kGrid)
TASK_BENCHMARKS(Fib30, kFib)
TASK_BENCHMARKS(Append200000Numbers, kStrings)
TASK_BENCHMARKS(Sort3000, kSort)

}  // namespace
