/*
 * Fetches lists of names from the plug-in, computes a new name for each row as the user edits, and
 * sends the result back on commit. Each option has a title, a name list and a list of manual
 * overrides, held in parallel containers under one index. Parameter, selection and override
 * changes queue updateNames(), which saves the overrides, rebuilds the model's rows and refreshes
 * the list that commit() sends. Settings are loaded once the names have arrived and stored only
 * after an accepted commit.
 */
#include "RenameController.h"

#include "RememberedSettings.h"
#include "ToolRegistry.h"

#include <protocol/ToolModes.h>

#include <spdlog/spdlog.h>

#include <QRegularExpression>

#include <algorithm>
#include <utility>

QUILLSET_APP_TOOL(RenameController, protocol::modes::rename)

namespace {

const QString kRequestText = requestingStepText();
const ToolStep kNamesStep{kRequestText, "Error parsing names: "};
const ToolStep kCommitStep{kRequestText, "Error requesting information: "};

const QString kNoModeText = QStringLiteral("Fatal error: renaming mode not selected");

// The same keys serve loading and storing; changing a string makes the value remembered under the
// old one unreachable.
const QString kReplaceWhatKey = QStringLiteral("ReplaceEverythingReplaceWhat");
const QString kReplaceWithKey = QStringLiteral("ReplaceEverythingReplaceWith");
const QString kNameTemplateKey = QStringLiteral("ReplaceEverythingNameTemplate");
const QString kModeKey = QStringLiteral("ReplaceEverythingMode");
const QString kFilterKey = QStringLiteral("ReplaceEverythingFilter");
const QString kRenameSelectedKey = QStringLiteral("ReplaceEverythingRenameSelected");
const QString kCaseConversionKey = QStringLiteral("ReplaceCaseConversion");

const QString kNamePlaceholder = QStringLiteral("{name}");

// The values are indexes into conversionTitles(), so both must keep the same order: 2 is Lowercase
// and "lowercase".
enum CaseConversion { NoConversion, Uppercase, Lowercase, TitleCase };

// These titles are also what the settings remember, so a reworded title no longer matches a stored
// one and the choice falls back to "No".
const QStringList &conversionTitles()
{
    static const QStringList titles{QStringLiteral("No"), QStringLiteral("UPPERCASE"),
                                    QStringLiteral("lowercase"), QStringLiteral("Title Case")};
    return titles;
}

// Upper-cases the first character of every word, where a word starts at the beginning and after
// white space or punctuation; nothing is lower-cased.
QString titleCase(const QString &text)
{
    QString result;
    result.reserve(text.size());
    // "my_file-two" becomes "My_File-Two", since the underscore and the hyphen are punctuation.
    // "2nd" stays as it is: the digit uses up the word start.
    bool wordStart = true;
    for (int i = 0; i < text.size(); ++i) {
        char32_t character = text.at(i).unicode();
        // A character outside the basic plane takes two UTF-16 units. They are joined so that it
        // is classified and upper-cased as one, and the extra increment skips the second unit. An
        // unpaired surrogate is handled by itself.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() &&
            text.at(i + 1).isLowSurrogate()) {
            character = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        if (QChar::isSpace(character) || QChar::isPunct(character)) {
            wordStart = true;
        } else if (wordStart) {
            character = QChar::toUpper(character);
            wordStart = false;
        }
        result.append(QString::fromUcs4(&character, 1));
    }
    return result;
}

QString converted(const QString &name, int conversion)
{
    switch (conversion) {
    case Uppercase:
        return name.toUpper();
    case Lowercase:
        return name.toLower();
    case TitleCase:
        return titleCase(name);
    // Covers NoConversion and any value outside the enumeration.
    default:
        return name;
    }
}

// The counter's value, at least `width` characters wide: the sign first, then the digits padded
// with zeros ({###} with -2 gives "-02").
QString counterText(qint64 value, int width)
{
    // The negation is done in unsigned arithmetic because the lowest qint64 has no positive
    // counterpart.
    const quint64 magnitude = value < 0 ? quint64(0) - quint64(value) : quint64(value);
    const QString digits = QString::number(magnitude);
    // The sign takes one of the places, so -2 at width 3 pads "2" to "02" and gives "-02". Longer
    // numbers aren't cut: 1234 at width 3 stays "1234".
    if (value < 0)
        return QLatin1Char('-') + digits.rightJustified(width - 1, QLatin1Char('0'));
    return digits.rightJustified(width, QLatin1Char('0'));
}

} // namespace

RenameController::RenameController(const ToolConnection &connection, QObject *parent)
    : ToolController(QStringLiteral("Rename Everything"), QStringLiteral("rename"),
                     QStringLiteral("PluginRename.qml"), connection)
    , m_model(new RenameModel(this))
    , m_proxy(new RenameProxyModel(m_model))
{
    setParent(parent);
    // Runs before the connections are made, so the first rows come from its direct updateNames()
    // call and not from a queued one.
    requestNames();
    // Each change rebuilds the rows after the handler that made it has returned.
    connect(this, &RenameController::parametersChanged, this, &RenameController::updateNames,
            Qt::QueuedConnection);
    connect(m_model, &RenameModel::selectionChanged, this, &RenameController::updateNames,
            Qt::QueuedConnection);
    connect(m_model, &RenameModel::overrideChanged, this, &RenameController::updateNames,
            Qt::QueuedConnection);
}

QStringList RenameController::help() const
{
    return {
        QStringLiteral("Renaming plugin lets you rename objects in two ways: by replacing some "
                       "text with another and by providing a template for the new name."),
        QStringLiteral("The template may include the old name by using \"{name}\" placeholder and "
                       "the index of the object by using \"{#}\" placeholder. If you need leading "
                       "zeroes simply put a few hashes like this: \"{###}\". Use \"Base index\" "
                       "and \"Step\" parameters to adjust the generated index. Use negative step "
                       "to run the index backwards."),
        QStringLiteral("You can select the objects to rename using the drop-down list at the top "
                       "of the plugin's window. Use \"Filter\" field to hide the items you don't "
                       "need to rename."),
        QStringLiteral("The \"Rename selected\" check box lets you pick the items you want to "
                       "rename. Hold Control/Command and Shift keys to select multiple items."),
    };
}

QStringList RenameController::caseConversions() const
{
    return conversionTitles();
}

void RenameController::requestNames()
{
    const auto response = request(
        kNamesStep, [](protocol::Bottle_Request &request) { request.mutable_renamegetnames(); });
    // Without a reply no settings are loaded and no rows are built.
    if (!response)
        return;
    spdlog::info("Illustrator names received:");
    for (const auto &option : response->renamegetnames().options()) {
        spdlog::info("- {}:", option.title());
        QStringList names;
        names.reserve(option.names_size());
        for (const std::string &name : option.names()) {
            spdlog::info("    {}", name);
            names.append(QString::fromStdString(name));
        }
        m_modes.append(QString::fromStdString(option.title()));
        // One empty override per name, so that overrides can be indexed by row from the start.
        // Empty means the row has none.
        m_overrides.push_back(QVector<QString>(names.size()).toList());
        m_names.push_back(std::move(names));
    }
    // Comes after the loop because the remembered mode is a title, to be looked up among the
    // options just received.
    loadSettings();
    updateNames();
}

void RenameController::loadSettings()
{
    const RememberedSettings settings;
    m_replaceWhat = settings.text(kReplaceWhatKey, QString());
    m_replaceWith = settings.text(kReplaceWithKey, QString());
    // The default template is the bare placeholder, which leaves names as they are.
    m_nameTemplate = settings.text(kNameTemplateKey, kNamePlaceholder);
    m_renameSelected = settings.flag(kRenameSelectedKey, false);
    // Goes straight to the proxy: setFilter() would also save overrides and announce a change,
    // while requestNames() rebuilds the rows right afterwards anyway.
    m_proxy->setFilter(settings.text(kFilterKey, QString()));
    // -1 stands for no mode at all. Otherwise a title that isn't listed gives -1 from indexOf,
    // which max() turns into 0, the first option.
    if (m_modes.isEmpty())
        m_mode = -1;
    else
        m_mode = std::max(int(m_modes.indexOf(settings.text(kModeKey, QString()))), 0);
    m_caseConversion =
        std::max(int(conversionTitles().indexOf(settings.text(kCaseConversionKey, QString()))), 0);
}

void RenameController::storeSettings() const
{
    RememberedSettings settings;
    settings.store(kReplaceWhatKey, m_replaceWhat);
    settings.store(kReplaceWithKey, m_replaceWith);
    settings.store(kNameTemplateKey, m_nameTemplate);
    // Needs a valid mode, which commit() has checked before calling. The title is stored instead
    // of the index, so the choice survives a different order of options.
    settings.store(kModeKey, m_modes.at(m_mode));
    settings.store(kFilterKey, filter());
    settings.store(kRenameSelectedKey, m_renameSelected);
    settings.store(kCaseConversionKey, conversionTitles().at(m_caseConversion));
}

void RenameController::setReplaceWhat(const QString &value)
{
    setParameter(m_replaceWhat, value, &RenameController::parametersChanged);
}

void RenameController::setReplaceWith(const QString &value)
{
    setParameter(m_replaceWith, value, &RenameController::parametersChanged);
}

void RenameController::setNameTemplate(const QString &value)
{
    setParameter(m_nameTemplate, value, &RenameController::parametersChanged);
}

void RenameController::setBaseIndex(int value)
{
    setParameter(m_baseIndex, value, &RenameController::parametersChanged);
}

void RenameController::setStep(int value)
{
    setParameter(m_step, value, &RenameController::parametersChanged);
}

void RenameController::setRenameSelected(bool value)
{
    setParameter(m_renameSelected, value, &RenameController::parametersChanged);
}

void RenameController::setMode(int value)
{
    // Only a listed option, or none; the rows of any other would not exist.
    value = std::clamp(value, -1, int(m_modes.size()) - 1);
    // Compared after clamping: with three options 7 becomes 2, and if 2 is already current nothing
    // is emitted. With no options both bounds are -1.
    if (value == m_mode)
        return;
    m_mode = value;
    m_model->selectSingle(-1);
    emit parametersChanged();
}

void RenameController::setCaseConversion(int value)
{
    setParameter(m_caseConversion, std::clamp(value, 0, int(conversionTitles().size()) - 1),
                 &RenameController::parametersChanged);
}

void RenameController::setFilter(const QString &value)
{
    // Must come before the filter changes, because only shown rows are saved and the new filter
    // may hide some of them.
    storeOverrides();
    m_proxy->setFilter(value);
    m_model->selectSingle(-1);
    emit parametersChanged();
}

void RenameController::storeOverrides()
{
    // The rows belong to the model's option, which lags behind m_mode between setMode() and the
    // queued rebuild. Using m_mode here would write the overrides into the wrong list.
    const int option = m_model->option();
    if (option < 0)
        return;
    QStringList &overrides = m_overrides[std::size_t(option)];
    const auto &items = m_model->items();
    for (int row = 0; row < m_proxy->rowCount(); ++row) {
        // Proxy rows count only what is shown; overrides are indexed by the position in the full
        // list, so each row is mapped back first.
        const int source = m_proxy->mapToSource(m_proxy->index(row, 0)).row();
        if (source >= 0 && source < overrides.size())
            overrides[source] = items[std::size_t(source)].override;
    }
}

void RenameController::updateNames()
{
    if (m_mode < 0)
        return;
    // Has to run before setOption() and setItems() replace the rows that hold the user's latest
    // overrides.
    storeOverrides();
    if (m_model->option() != m_mode)
        m_model->setOption(m_mode);

    // The selection and the shown positions are those of the rows before this rebuild.
    const auto &current = m_model->items();
    const QStringList &names = m_names[std::size_t(m_mode)];
    const QStringList &overrides = m_overrides[std::size_t(m_mode)];
    std::vector<RenameModel::Item> rows(std::size_t(names.size()));
    QStringList newNames;
    newNames.reserve(names.size());
    for (int j = 0; j < names.size(); ++j) {
        RenameModel::Item &row = rows[std::size_t(j)];
        row.from = names.at(j);
        row.to = row.from;
        row.override = overrides.at(j);
        // A negative position means the row isn't shown. It keeps its old name and is left
        // unselected, so filtered-out objects aren't renamed.
        const int position = m_proxy->shownAt(j);
        if (position >= 0) {
            // The size check guards against a current list shorter than the names, as the two need
            // not match at this point.
            row.selected = j < int(current.size()) && current[std::size_t(j)].selected;
            if (row.selected || !m_renameSelected)
                row.to =
                    computeNewNames(row.override.isEmpty() ? row.from : row.override, position);
        }
        // Unchanged names are appended too, keeping the list in step with the plug-in's own order
        // and length.
        newNames.append(row.to);
    }
    // From here on `current` no longer describes the old rows, so it must not be read after this
    // call.
    m_model->setItems(std::move(rows));
    m_newNames = std::move(newNames);
}

// The order matters: text replacement first, then case conversion, then the template, then the
// counters. The template's own words therefore escape both replacement and case conversion.
QString RenameController::computeNewNames(const QString &name, int position) const
{
    QString text = name;
    // Searching for an empty string would match between all characters, so an empty field means no
    // replacement.
    if (!m_replaceWhat.isEmpty())
        text.replace(m_replaceWhat, m_replaceWith, Qt::CaseSensitive);
    text = converted(text, m_caseConversion);

    QString result = m_nameTemplate.isEmpty() ? kNamePlaceholder : m_nameTemplate;
    result.replace(kNamePlaceholder, text, Qt::CaseSensitive);

    static const QRegularExpression counter(QStringLiteral("(\\{#+\\})"));
    // Widened before multiplying, so large steps don't overflow int. Base 10 with step -2 gives 4
    // at position 3.
    const qint64 value = qint64(m_baseIndex) + qint64(position) * qint64(m_step);
    // Each pass replaces all copies of one placeholder, and the inserted text has no braces or
    // hashes, so the loop ends. With the value 7, "{#}-{##}" becomes "7-{##}" and then "7-07".
    for (QRegularExpressionMatch match = counter.match(result); match.hasMatch();
         match = counter.match(result)) {
        const QString found = match.captured(1);
        // The width is the number of hashes: the captured length less the two braces.
        result.replace(found, counterText(value, int(found.size()) - 2), Qt::CaseSensitive);
    }
    return result;
}

void RenameController::showFailure(const QString &text)
{
    spdlog::error("{}", text.toStdString());
    setError(text);
}

bool RenameController::commit()
{
    if (m_mode < 0) {
        showFailure(kNoModeText);
        return false;
    }
    const auto response = commitRequest(kCommitStep, [this](protocol::Bottle_Request &request) {
        auto *names = request.mutable_renamesetnames();
        names->set_option(m_mode);
        // Sends the list from the last rebuild, one name per object of the option. as_const keeps
        // the loop from detaching the shared list.
        for (const QString &name : std::as_const(m_newNames))
            names->add_names(name.toStdString());
    });
    if (!response)
        return false;
    const auto &reply = response->renamesetnames();
    // Tests whether the field is present and not its text, so an error set to an empty string
    // still fails the commit.
    if (reply.has_error()) {
        showFailure(QString::fromStdString(reply.error()));
        return false;
    }
    // Reached only when the plug-in reported no error, so a failed attempt doesn't overwrite the
    // remembered settings.
    storeSettings();
    setError(QString());
    return true;
}
