#include "SignalStack.h"

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <new>

#include <dlfcn.h>
#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

namespace crash {

namespace {

// Room for the crash handler's frames, with a guard page below so that an overflow of the
// handler itself faults instead of writing into other memory.
constexpr size_t signalStackSize = 64 * 1024;

class SignalStack
{
public:
    SignalStack()
    {
        const long page = sysconf(_SC_PAGESIZE);
        m_guard = page > 0 ? static_cast<size_t>(page) : 4096;
        void *mapping = mmap(nullptr, m_guard + signalStackSize, PROT_READ | PROT_WRITE,
                             MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
        if (mapping == MAP_FAILED)
            return;
        m_mapping = mapping;
        mprotect(m_mapping, m_guard, PROT_NONE);
        stack_t stack{};
        stack.ss_sp = static_cast<char *>(m_mapping) + m_guard;
        stack.ss_size = signalStackSize;
        if (sigaltstack(&stack, &m_previous) != 0) {
            munmap(m_mapping, m_guard + signalStackSize);
            m_mapping = nullptr;
        }
    }

    // Puts back the stack the thread had before (a sanitizer may have given it one), then frees
    // this one.
    ~SignalStack()
    {
        if (!m_mapping)
            return;
        m_previous.ss_flags &= ~SS_ONSTACK;
        sigaltstack(&m_previous, nullptr);
        munmap(m_mapping, m_guard + signalStackSize);
    }

    SignalStack(const SignalStack &) = delete;
    SignalStack &operator=(const SignalStack &) = delete;

    bool isValid() const { return m_mapping != nullptr; }

    // Keeps the stack for the rest of the process.
    void keep() { m_mapping = nullptr; }

private:
    void *m_mapping = nullptr;
    size_t m_guard = 0;
    stack_t m_previous{};
};

struct ThreadStart
{
    void *(*routine)(void *);
    void *argument;
};

// The start of every thread: the stack lives as long as the thread's routine, and is given up
// also when the thread ends through pthread_exit or cancellation, which unwind this frame.
void *startWithSignalStack(void *start)
{
    const ThreadStart begin = *static_cast<ThreadStart *>(start);
    delete static_cast<ThreadStart *>(start);
    const SignalStack stack;
    return begin.routine(begin.argument);
}

using CreateFunction = int (*)(pthread_t *, const pthread_attr_t *, void *(*)(void *), void *);

} // namespace

bool giveThreadSignalStack()
{
    SignalStack stack;
    if (!stack.isValid())
        return false;
    stack.keep();
    return true;
}

} // namespace crash

// In front of the system's pthread_create (the program exports it, see CMakeLists.txt): starts
// the thread through startWithSignalStack.
extern "C" int pthread_create(pthread_t *__restrict thread, const pthread_attr_t *__restrict attr,
                              void *(*routine)(void *), void *__restrict argument) noexcept
{
    static const auto next =
        reinterpret_cast<crash::CreateFunction>(dlsym(RTLD_NEXT, "pthread_create"));
    if (!next)
        return EAGAIN;
    auto *start = new (std::nothrow) crash::ThreadStart{routine, argument};
    if (!start)
        return next(thread, attr, routine, argument);
    const int result = next(thread, attr, crash::startWithSignalStack, start);
    if (result != 0)
        delete start;
    return result;
}
