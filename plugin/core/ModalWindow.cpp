#include "plugin/core/ModalWindow.h"

#include "platform/MainThread.h"

namespace {

// A modal loop of the host process: it keeps serving posted tasks and nothing else.
class HostModalWindow : public ModalWindow
{
public:
    void runModal() override
    {
        if (!stopped)
            loop.run();
    }

    void stopModal() override
    {
        if (stopped)
            return;
        stopped = true;
        loop.stop();
    }

private:
    qplatform::ModalLoop loop;
    bool stopped = false;
};

} // namespace

ModalWindow::~ModalWindow() = default;

std::shared_ptr<ModalWindow> createModalWindow()
{
    return std::make_shared<HostModalWindow>();
}
