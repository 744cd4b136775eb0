// Keyed invoke and typed publish against a plain loop over std::function (the floor) and
// boost::signals2, with 1, 8 and 64 trivial handlers. Every handler adds to one counter.
// Goals: EventManager::Invoke within 3x of the floor at 8 handlers, and faster than signals2.
// Run with the default output: each keyed/bus row carries its ratio to the floor ("x_floor")
// and to signals2 ("x_signals2"), measured in the same run.
#include <benchmark/benchmark.h>

#include <boost/signals2/signal.hpp>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "flow/events/MainEnumEvent.h"
#include "framework/events/EventBus.h"
#include "framework/events/EventDisposal.h"
#include "framework/events/EventManager.h"

namespace {

// Carries no data, so the bus row measures dispatch rather than payload handling.
struct Tick : framework::IEvent {};

long long g_sink = 0;
// The library may run a benchmark several times while it searches for an iteration count; each run
// overwrites its entry, so the last one stays.
std::map<std::string, double> g_nsPerCall;  // baseline timings of this run, by "kind/n"

// For example, 0.5 s over 10,000,000 iterations gives 50 ns.
double NsPerIteration(const benchmark::State& state, double seconds) {
    return seconds * 1e9 / static_cast<double>(state.iterations());
}

// Runs the timed loop for one row and stores its time under a key such as "bus/8". It keeps its
// own clock because the ratios need the time inside the benchmark function. The kinds "floor" and
// "signals2" are matched by text here, so renaming them at a caller breaks the ratios.
template <class Body>
void Measure(benchmark::State& state, const char* kind, Body&& body) {
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) body();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::string n = std::to_string(state.range(0));
    const double ns = NsPerIteration(state, seconds);
    g_nsPerCall[std::string(kind) + "/" + n] = ns;
    // Needs a floor entry for the same handler count; if a filter left that row out, the counter
    // is not set. With 20 ns for "floor/8" and 50 ns for "bus/8", x_floor is 2.5.
    if (auto floor = g_nsPerCall.find("floor/" + n); floor != g_nsPerCall.end() && std::string(kind) != "floor")
        state.counters["x_floor"] = ns / floor->second;
    // The signals2 row gets x_floor but no ratio to itself, and the floor gets neither.
    if (auto sig = g_nsPerCall.find("signals2/" + n); sig != g_nsPerCall.end() && std::string(kind) != "signals2" &&
                                                       std::string(kind) != "floor")
        state.counters["x_signals2"] = ns / sig->second;
    benchmark::DoNotOptimize(g_sink);
}

void Floor(benchmark::State& state) {
    std::vector<std::function<void()>> handlers;
    for (int i = 0; i < state.range(0); ++i) handlers.emplace_back([] { ++g_sink; });
    Measure(state, "floor", [&] {
        for (const auto& h : handlers) h();
        // Each measured body ends with this barrier, so its cost is the same in every row.
        benchmark::ClobberMemory();
    });
}

void Signals2(benchmark::State& state) {
    boost::signals2::signal<void()> signal;
    for (int i = 0; i < state.range(0); ++i) signal.connect([] { ++g_sink; });
    Measure(state, "signals2", [&] {
        signal();
        benchmark::ClobberMemory();
    });
}

void KeyedInvokeText(benchmark::State& state) {
    // EventManager is reached through static calls, so handlers left from an earlier run would
    // fire again: a second run with 8 would call 16. The disposal collects the subscriptions of
    // this run.
    framework::EventDisposal disposal;
    // The count is part of the key, which keeps rows with different counts apart. The string is
    // built before timing, so only the lookup and the calls are measured.
    const std::string key = "bench.text." + std::to_string(state.range(0));
    for (int i = 0; i < state.range(0); ++i) framework::EventManager::Add(key, [] { ++g_sink; }).AddTo(disposal);
    Measure(state, "keyed_text", [&] {
        framework::EventManager::Invoke(key);
        benchmark::ClobberMemory();
    });
}

// All handler counts share one key here, so a correct count depends on the previous run's handlers
// being gone.
void KeyedInvokeEnum(benchmark::State& state) {
    framework::EventDisposal disposal;
    for (int i = 0; i < state.range(0); ++i)
        framework::EventManager::Add(flow::MainEnumEvent::PrepareGame, [] { ++g_sink; }).AddTo(disposal);
    Measure(state, "keyed_enum", [&] {
        framework::EventManager::Invoke(flow::MainEnumEvent::PrepareGame);
        benchmark::ClobberMemory();
    });
}

void KeyedInvokePayload(benchmark::State& state) {
    framework::EventDisposal disposal;
    const std::string key = "bench.payload." + std::to_string(state.range(0));
    for (int i = 0; i < state.range(0); ++i)
        framework::EventManager::Add<int>(key, [](int v) { g_sink += v; }).AddTo(disposal);
    Measure(state, "keyed_payload", [&] {
        // The payload is 1, so a handler adds the same amount to the counter as in the other rows.
        framework::EventManager::Invoke<int>(key, 1);
        benchmark::ClobberMemory();
    });
}

void BusPublish(benchmark::State& state) {
    // The bus is local to the run, so its handlers need no disposal.
    framework::EventBus bus;
    for (int i = 0; i < state.range(0); ++i) bus.Subscribe<Tick>([](Tick&) { ++g_sink; });
    // One event object is reused, which keeps its allocation out of the timed loop.
    auto tick = std::make_shared<Tick>();
    Measure(state, "bus", [&] {
        bus.Publish(tick);
        benchmark::ClobberMemory();
    });
}

// Baselines first: the later rows divide by them.
BENCHMARK(Floor)->Arg(1)->Arg(8)->Arg(64);
BENCHMARK(Signals2)->Arg(1)->Arg(8)->Arg(64);
// The counts must also appear in the baseline rows, because ratios are looked up by handler count.
BENCHMARK(KeyedInvokeText)->Arg(1)->Arg(8)->Arg(64);
BENCHMARK(KeyedInvokeEnum)->Arg(1)->Arg(8)->Arg(64);
BENCHMARK(KeyedInvokePayload)->Arg(1)->Arg(8)->Arg(64);
BENCHMARK(BusPublish)->Arg(1)->Arg(8)->Arg(64);

}  // namespace

BENCHMARK_MAIN();
