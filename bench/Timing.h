#pragma once

// Timing helpers shared by the benchmarks: run a piece of work several times, take the median.

#include <algorithm>
#include <QElapsedTimer>
#include <vector>

inline double MedianMs(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// The wall time of each of runs runs of work, in milliseconds.
template <typename F> std::vector<double> Sample(int runs, F &&work)
{
    std::vector<double> samples;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        samples.push_back(timer.nsecsElapsed() / 1e6);
    }
    return samples;
}
