// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "RequestColours.h"

#include <QtEndian>

#include "GradientFile.h"

namespace vortane {

std::unique_ptr<ColourMap> ColourMapOf(const RenderRequest& request)
{
    // The palette and the log bands colour counts directly, so a null map here tells callers to
    // colour by counts.
    if (!ColoursBySamples(request.colouring)) {
        return nullptr;
    }
    if (request.gradient) {
        return std::make_unique<ColourMap>(request.colouring, *request.gradient);
    }
    // A request made without the command line's reading: its gradient by name.
    GradientRead read = FindGradient(GradientName(request.colouring));
    // A gradient that cannot be found by its name also gives no map.
    if (!read.gradient) {
        return nullptr;
    }
    return std::make_unique<ColourMap>(request.colouring, *read.gradient);
}

QByteArray ColourSampleBytes(std::span<const ColourSample> samples)
{
    // Left uninitialised because the loop overwrites each 20-byte record whole: the count at bytes
    // 0 to 3, nu at 4 to 11 and the distance at 12 to 19, each little-endian whatever the host's
    // byte order.
    QByteArray bytes(static_cast<qsizetype>(samples.size() * kColourSampleBytes), Qt::Uninitialized);
    char* out = bytes.data();
    for (const ColourSample& sample : samples) {
        qToLittleEndian(sample.count, out);
        qToLittleEndian(sample.nu, out + 4);
        qToLittleEndian(sample.distance, out + 12);
        out += kColourSampleBytes;
    }
    return bytes;
}

std::vector<ColourSample> ColourSamplesOf(const QByteArray& bytes)
{
    // Integer division drops a trailing partial record. For example, 45 bytes give 2 samples, and
    // the last 5 bytes are ignored.
    std::vector<ColourSample> samples(static_cast<std::size_t>(bytes.size()) / kColourSampleBytes);
    const char* in = bytes.constData();
    for (ColourSample& sample : samples) {
        sample.count = qFromLittleEndian<std::int32_t>(in);
        sample.nu = qFromLittleEndian<std::int64_t>(in + 4);
        sample.distance = qFromLittleEndian<std::int64_t>(in + 12);
        in += kColourSampleBytes;
    }
    return samples;
}

}  // namespace vortane
