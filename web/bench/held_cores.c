/*
 * Loaded into Chromium (LD_PRELOAD) by web/bench/frame_rate.cjs: a browser held to some cores by
 * taskset behaves as it would on a machine with that many.
 *
 * SwiftShader, which draws WebGL on the CPU, starts a worker thread for every core the machine has
 * and pins the n-th to the n-th core of the process's set counted from core 0, not to the cores of
 * the set: held to core 2 alone, its workers all run on core 0, so a "one core" run uses two, and
 * held to cores 2-14 they still run on 0 and 1. Here a thread keeps the cores it was started with,
 * and the number of cores the browser sees (it sizes its own thread pools by it too) is the number
 * it may use.
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <pthread.h>
#include <sched.h>
#include <unistd.h>

long sysconf(int name) {
    static long (*next)(int);
    if (!next) next = (long (*)(int))dlsym(RTLD_NEXT, "sysconf");
    if (name == _SC_NPROCESSORS_ONLN || name == _SC_NPROCESSORS_CONF) {
        cpu_set_t set;
        if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
    }
    return next(name);
}

int pthread_setaffinity_np(pthread_t thread, size_t size, const cpu_set_t* set) {
    (void)thread;
    (void)size;
    (void)set;
    return 0;
}
