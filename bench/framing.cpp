// Framing a stream of mixed fixed and variable packets out of the receive queue,
// fed 2048 bytes per step as the receive step does, beside memcpy of the same
// bytes in the same steps: framed in place (the packets stay in the queue) and
// framed into a caller's buffer. Prints each as a throughput ratio of the memcpy.
// A second baseline walks the same headers over the same steps with nothing else
// (no queue object, no checks, no trace): every packet's start depends on the
// length read at the one before, so that walk is what any framing by header costs;
// a third walks the headers alone where they lie, the floor under both.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "net/packet_len_map.h"
#include "net/tol_connection.h"
#include "platform/base/byte_io.h"

namespace {

constexpr size_t kStep = 2048;

std::vector<uint8_t> MakeStream() {
    tol::ByteWriter w;
    uint32_t n = 0;
    while (w.size() < (1u << 20)) {
        switch (n++ % 4) {
        case 0:  // 0x0080 actor left (fixed 7)
            w.u16(0x0080).u32(n).u8(1);
            break;
        case 1:  // 0x0086 actor moved (fixed 16)
            w.u16(0x0086).u32(n).zeros(6).u32(n * 24);
            break;
        case 2: {  // 0x008D chat (variable)
            const size_t text = 8 + n % 60;
            w.u16(0x008D).u16(static_cast<uint16_t>(8 + text)).u32(n).zeros(text);
            break;
        }
        default:  // 0x009A broadcast (variable)
            w.u16(0x009A).u16(4 + 120).zeros(120);
            break;
        }
    }
    return w.data();
}

const std::vector<uint8_t>& Stream() {
    static const std::vector<uint8_t> stream = MakeStream();
    return stream;
}

void BM_FramingFromReceiveQueue(benchmark::State& state) {
    const auto& stream = Stream();
    CTolConnection conn;
    std::vector<uint8_t> buffer(kPacketBufferSize);
    size_t packets = 0;
    for (auto _ : state) {
        for (size_t pos = 0; pos < stream.size(); pos += kStep) {
            const size_t n = std::min(kStep, stream.size() - pos);
            conn.GetRecvQueue().Append(n, stream.data() + pos);
            while (conn.RecvPacket(buffer.data(), buffer.size())) ++packets;
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
    state.counters["packets"] = static_cast<double>(packets) / static_cast<double>(state.iterations());
}

void BM_FramingInPlace(benchmark::State& state) {
    const auto& stream = Stream();
    CTolConnection conn;
    size_t packets = 0, bytes = 0;
    for (auto _ : state) {
        for (size_t pos = 0; pos < stream.size(); pos += kStep) {
            const size_t n = std::min(kStep, stream.size() - pos);
            conn.GetRecvQueue().Append(n, stream.data() + pos);
            while (const CTolConnection::PacketView p = conn.TakePacket()) {
                ++packets;
                bytes += p.length;
            }
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
    state.counters["packets"] = static_cast<double>(packets) / static_cast<double>(state.iterations());
}

void BM_MemcpyBaseline(benchmark::State& state) {
    const auto& stream = Stream();
    std::vector<uint8_t> queue(kPacketQueueCapacity);
    for (auto _ : state) {
        for (size_t pos = 0; pos < stream.size(); pos += kStep) {
            const size_t n = std::min(kStep, stream.size() - pos);
            std::memcpy(queue.data(), stream.data() + pos, n);
            benchmark::ClobberMemory();
        }
        benchmark::DoNotOptimize(queue.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
}

// The same steps copied into a buffer the size of the receive queue, compacted when
// full, and cut at each header by the length table only.
void BM_HeaderWalkBaseline(benchmark::State& state) {
    const auto& stream = Stream();
    std::vector<uint8_t> queue(kPacketQueueCapacity);
    size_t packets = 0;
    for (auto _ : state) {
        size_t read = 0, written = 0;
        for (size_t pos = 0; pos < stream.size(); pos += kStep) {
            const size_t n = std::min(kStep, stream.size() - pos);
            if (written + n > queue.size()) {
                std::memmove(queue.data(), queue.data() + read, written - read);
                written -= read;
                read = 0;
            }
            std::memcpy(queue.data() + written, stream.data() + pos, n);
            written += n;
            for (;;) {
                const uint8_t* p = queue.data() + read;
                const size_t unread = written - read;
                if (unread < 4) break;
                const CPacketLenMap::Lengths l = g_packetLenMap.Lookup(static_cast<uint16_t>(p[0] | (p[1] << 8)));
                const size_t length = l.kind == 1 ? l.length : static_cast<size_t>(p[2] | (p[3] << 8));
                if (length < 2 || unread < length) break;
                read += length;
                ++packets;
            }
        }
        benchmark::DoNotOptimize(read);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
    state.counters["packets"] = static_cast<double>(packets) / static_cast<double>(state.iterations());
}

// The floor under any framing by header: the chain of headers alone, walked over the
// whole stream where it lies, with no copy into a queue and no check.
void BM_HeaderChainFloor(benchmark::State& state) {
    const auto& stream = Stream();
    size_t packets = 0;
    for (auto _ : state) {
        const uint8_t* p = stream.data();
        const uint8_t* const end = p + stream.size() - 4;
        while (p <= end) {
            const CPacketLenMap::Lengths l = g_packetLenMap.Lookup(static_cast<uint16_t>(p[0] | (p[1] << 8)));
            const size_t length = l.kind == 1 ? l.length : static_cast<size_t>(p[2] | (p[3] << 8));
            if (length < 2) break;
            p += length;
            ++packets;
        }
        benchmark::DoNotOptimize(p);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
    state.counters["packets"] = static_cast<double>(packets) / static_cast<double>(state.iterations());
}

BENCHMARK(BM_FramingInPlace);
BENCHMARK(BM_FramingFromReceiveQueue);
BENCHMARK(BM_MemcpyBaseline);
BENCHMARK(BM_HeaderWalkBaseline);
BENCHMARK(BM_HeaderChainFloor);

}  // namespace

int main(int argc, char** argv) {
    tol::bench::RatioReporter reporter;
    if (!tol::bench::RunBenchmarks(argc, argv, reporter)) return 1;
    if (const double t = reporter.Ratio("BM_FramingInPlace", "BM_MemcpyBaseline"))
        std::printf("framing in place: %.2f of the memcpy throughput\n", 1 / t);
    if (const double t = reporter.Ratio("BM_FramingFromReceiveQueue", "BM_MemcpyBaseline"))
        std::printf("framing into a buffer: %.2f of the memcpy throughput\n", 1 / t);
    if (const double t = reporter.Ratio("BM_HeaderWalkBaseline", "BM_MemcpyBaseline"))
        std::printf("bare header walk: %.2f of the memcpy throughput\n", 1 / t);
    if (const double t = reporter.Ratio("BM_HeaderChainFloor", "BM_MemcpyBaseline"))
        std::printf("header chain alone, no copy: %.2f of the memcpy throughput\n", 1 / t);
    if (const double t = reporter.Ratio("BM_FramingInPlace", "BM_HeaderWalkBaseline"))
        std::printf("framing in place: %.2f of the bare header walk's throughput\n", 1 / t);
    benchmark::Shutdown();
    return 0;
}
