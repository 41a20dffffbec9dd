/*
 * Fetches the open documents from the plug-in once, while the controller is built, and keeps them
 * in m_sources with their linked files and fonts. The model gets only the file names and holds the
 * check marks, so the two are joined again by file name each time the link and font lists are
 * rebuilt. A changed mark reaches updateLinksFonts through the event loop, and the first fill
 * calls it directly. The commit reads the marks from the model and doesn't depend on the rebuilt
 * lists.
 */
#include "CollectController.h"

#include "ToolRegistry.h"

#include <protocol/ToolModes.h>

#include <QByteArray>
#include <QSet>

#include <spdlog/spdlog.h>

#include <set>
#include <string>
#include <string_view>

QUILLSET_APP_TOOL(CollectController, protocol::modes::collect)

namespace {

const ToolStep kRequestStep{requestingStepText()};
const ToolStep kCommitStep{sendingStepText()};

QString fromUtf8(const std::string &text)
{
    return QString::fromUtf8(text.data(), int(text.size()));
}

QStringList fromUtf8(const google::protobuf::RepeatedPtrField<std::string> &texts)
{
    QStringList list;
    for (const std::string &text : texts)
        list << fromUtf8(text);
    return list;
}

// Texts kept once each in the order of their character codes: UTF-8 bytes compare as the code
// points they encode (QString's own order compares UTF-16 units, which puts characters beyond
// U+FFFF before U+E000 to U+FFFF).
class SortedTexts
{
public:
    void insert(const QString &text) { m_texts.insert(text.toUtf8()); }
    QStringList list() const
    {
        QStringList list;
        for (const QByteArray &text : m_texts)
            list << QString::fromUtf8(text);
        return list;
    }

private:
    std::set<QByteArray> m_texts;
};

} // namespace

CollectController::CollectController(const ToolConnection &connection)
    : ToolController(QStringLiteral("Collect Resources"), QStringLiteral("collect"),
                     QStringLiteral("PluginCollect.qml"), connection)
    , m_model(new CollectModel(this))
{
    // Queued, so the click that changes a mark returns before the lists are rebuilt. Each change
    // posts its own call: two marks changed in one turn rebuild the lists twice, both times from
    // the final marks.
    connect(m_model, &CollectModel::checkedChanged, this, &CollectController::updateLinksFonts,
            Qt::QueuedConnection);
    requestData();
}

QStringList CollectController::help() const
{
    return {
        QStringLiteral("Resources collection tool helps collecting all the linked files and fonts "
                       "of open projects into a single folder."),
        QStringLiteral("Adobe Cloud projects and unsaved files are not supported. Adobe Fonts are "
                       "not collected for legal reasons. Consider checking licenses for all the "
                       "other fonts and linked files to make sure the copying is allowed."),
        QStringLiteral("To use the tool select the files you want to export in the list, then "
                       "specify the output folder and enjoy the result."),
        QStringLiteral("Saving confirmation popups can be displayed by Illustrator during the "
                       "collection. Consider confirming them in order to keep the collection "
                       "going."),
    };
}

void CollectController::requestData()
{
    const auto response = request(
        kRequestStep, [](protocol::Bottle_Request &request) { request.mutable_collectgetdata(); });
    // After a failure m_sources, the model and both lists stay empty, and a commit is still
    // possible.
    if (!response)
        return;
    setError(QString());

    spdlog::info("Received projects:");
    QStringList names;
    for (const auto &received : response->collectgetdata().sources()) {
        Source source{fromUtf8(received.filename()), fromUtf8(received.linked()),
                      fromUtf8(received.fonts())};
        // Paths are data: passed as arguments, never as the format.
        spdlog::info(" - {}", received.filename());
        for (const std::string &linked : received.linked())
            spdlog::info(" -- linked: {}", linked);
        for (const std::string &font : received.fonts())
            spdlog::info(" -- font: {}", font);
        // The name is copied before the source is moved away, as a moved-from string no longer has
        // a dependable value.
        names << source.filename;
        m_sources.push_back(std::move(source));
    }
    m_model->setFiles(names);
    // setFiles resets the model without emitting checkedChanged, so the first lists are made here.
    updateLinksFonts();
}

void CollectController::updateLinksFonts()
{
    const QStringList checkedList = m_model->checkedFiles();
    const QSet<QString> checked(checkedList.begin(), checkedList.end());
    SortedTexts links;
    SortedTexts fonts;
    for (const Source &source : m_sources) {
        if (!checked.contains(source.filename))
            continue;
        for (const QString &linked : source.linked) {
            // With A.ai linking to B.ai, B.ai is listed while only A.ai is checked and drops out
            // once both are. The comparison is of whole paths, character for character.
            if (!checked.contains(linked))
                links.insert(linked);
        }
        for (const QString &font : source.fonts)
            fonts.insert(font);
    }
    m_links = links.list();
    m_fonts = fonts.list();
    emit linksFontsChanged();
}

bool CollectController::commit()
{
    const auto response = commitRequest(kCommitStep, [this](protocol::Bottle_Request &request) {
        spdlog::info("Sending files list:");
        // Selected before the loop, so a list with no checked documents still goes out as this
        // case.
        auto *process = request.mutable_collectprocess();
        for (const QString &file : m_model->checkedFiles()) {
            // Held in a variable because the log line and add_files both point into its bytes.
            const QByteArray utf8 = file.toUtf8();
            spdlog::info(" - {}", std::string_view(utf8.constData(), std::size_t(utf8.size())));
            process->add_files(utf8.constData(), std::size_t(utf8.size()));
        }
    });
    return response.has_value();
}
