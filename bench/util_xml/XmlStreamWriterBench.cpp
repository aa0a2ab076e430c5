// Writing whole elements with a short text that needs no escaping, as the
// write-back of data blocks does for every field: under 150 ns per call.

#include <benchmark/benchmark.h>

#include <string>

#include "util/xml/XmlStreamWriter.h"

namespace {

using mirt::util::xml::XmlStreamWriter;

void BM_WriteElement(benchmark::State& state) {
    const std::string name = "E6000017";
    const std::string plain = "Beispiel GmbH und Co";  // 20 bytes, nothing to escape
    std::string out;
    out.reserve(64 << 20);
    XmlStreamWriter writer(out, "UTF-8", true);
    writer.writeStartElement("Nutzdaten");
    std::size_t written = 0;
    for (auto _ : state) {
        writer.writeElement(name, plain);
        if (++written == 1000000) {  // keep the output in memory bounds
            state.PauseTiming();
            out.clear();
            written = 0;
            state.ResumeTiming();
        }
    }
    benchmark::DoNotOptimize(out.data());
}
BENCHMARK(BM_WriteElement);

}  // namespace
