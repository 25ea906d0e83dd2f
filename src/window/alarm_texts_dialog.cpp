// The alarm SMS texts table: the window's texts, their lengths and faults, and reads and sends of
// them through the session's runs.
#include "window/alarm_texts_dialog.h"

#include "form/field_names.h"
#include "protocol/masking.h"
#include "replies/reply_text.h"
#include "session/problem.h"
#include "session/unit_session.h"
#include "window/plain_text.h"
#include "window/profile_actions.h"
#include <QAbstractTableModel>
#include <QColor>
#include <QDialogButtonBox>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace quorvex::window {

using profile::AlarmTextCount;
using profile::TextOutcome;
using session::RunKind;

namespace {

// This row is also the border in sourceCaption: the rows before it are numbered as IN inputs and
// the rows after it as ADCH channels, so the order of the sources cannot change without the
// captions going wrong.
constexpr int SupplyLow = 8; // POWBL: its name alone says little to a newcomer

QList<int> everySource() {
    QList<int> sources;
    for (int source = 0; source < AlarmTextCount; ++source)
        sources << source;
    return sources;
}

// The text's editor takes what the operator typed, and only that: closing an unknown text's
// editor without typing leaves it unknown (an empty text is a text of its own).
class TextDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // QLineEdit marks itself modified when its content is typed or deleted by hand, and setText
    // clears that mark, so filling the editor does not count as a change. Typing a letter and
    // deleting it does count: an unknown text then becomes the known empty text.
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override {
        auto *edit = qobject_cast<QLineEdit *>(editor);
        if (edit && edit->isModified())
            model->setData(index, edit->text(), Qt::EditRole);
    }
};

} // namespace

// The rows as a table: the dialog's rows, shown; an edit of a text goes to the dialog.
class AlarmTextsModel : public QAbstractTableModel {
public:
    // The model keeps no copy of the rows. It reads the dialog's m_rows at each call, so whatever
    // changes them has to call rowsChanged afterwards or the view goes on showing the old cells.
    explicit AlarmTextsModel(AlarmTextsDialog &dialog)
        : QAbstractTableModel(&dialog), m_dialog(dialog) {}

    // The table is flat: a valid parent is a cell, and a cell has no rows beneath it.
    int rowCount(const QModelIndex &parent = {}) const override {
        return parent.isValid() ? 0 : AlarmTextCount;
    }
    int columnCount(const QModelIndex &parent = {}) const override {
        return parent.isValid() ? 0 : AlarmTextsDialog::ColumnCount;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        switch (section) {
        case AlarmTextsDialog::SourceColumn:
            return AlarmTextsDialog::tr("Alarm source");
        case AlarmTextsDialog::TextColumn:
            return AlarmTextsDialog::tr("SMS text");
        case AlarmTextsDialog::BytesColumn:
            return AlarmTextsDialog::tr("Bytes");
        case AlarmTextsDialog::FaultColumn:
            return AlarmTextsDialog::tr("Cannot be sent");
        case AlarmTextsDialog::OutcomeColumn:
            return AlarmTextsDialog::tr("Unit");
        }
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override {
        Qt::ItemFlags flags = QAbstractTableModel::flags(index);
        if (index.column() == AlarmTextsDialog::TextColumn)
            flags |= Qt::ItemIsEditable;
        return flags;
    }

    QVariant data(const QModelIndex &index, int role) const override {
        if (!index.isValid())
            return {};
        const int source = index.row();
        const profile::AlarmTextRows &rows = m_dialog.m_rows;
        const profile::AlarmTextRow &row = rows.row(source);
        switch (index.column()) {
        case AlarmTextsDialog::SourceColumn:
            if (role == Qt::DisplayRole)
                return AlarmTextsDialog::sourceCaption(source);
            break;
        case AlarmTextsDialog::TextColumn:
            // An unknown text opens as an empty editor, the same as a known empty one. Only
            // TextDelegate's check for typing keeps the two apart when the editor closes.
            if (role == Qt::EditRole)
                return row.text.value_or(QString());
            // The text itself is the operator's to edit and send; what the table shows of it
            // has the secrets masked.
            if (role == Qt::DisplayRole)
                return row.text ? m_dialog.shown(*row.text) : AlarmTextsDialog::tr("(unknown)");
            if (role == Qt::ToolTipRole && row.text)
                return plainToolTip(m_dialog.shown(*row.text));
            if (role == Qt::ForegroundRole && !row.text)
                return QColor(Qt::gray);
            if (role == Qt::FontRole && !row.text) {
                QFont font = m_dialog.font();
                font.setItalic(true);
                return font;
            }
            break;
        case AlarmTextsDialog::BytesColumn:
            if (role == Qt::DisplayRole)
                return rows.lengthText(source);
            if (role == Qt::TextAlignmentRole)
                return int(Qt::AlignRight | Qt::AlignVCenter);
            if (role == Qt::ForegroundRole && rows.tooLong(source))
                return QColor(0xc0, 0x00, 0x00);
            break;
        case AlarmTextsDialog::FaultColumn:
            if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
                // A row without a fault gives its empty string as it is, so it has no tool tip.
                // The same empty string keeps the warning icon away below.
                const QString fault = m_dialog.faultText(source);
                return role == Qt::ToolTipRole && !fault.isEmpty() ? plainToolTip(fault) : fault;
            }
            if (role == Qt::DecorationRole && !m_dialog.faultText(source).isEmpty())
                return m_dialog.style()->standardIcon(QStyle::SP_MessageBoxWarning);
            if (role == Qt::ForegroundRole)
                return QColor(0xc0, 0x00, 0x00);
            break;
        case AlarmTextsDialog::OutcomeColumn:
            if (role == Qt::DisplayRole)
                return m_dialog.outcomeText(source);
            if (role == Qt::ToolTipRole && row.outcome != TextOutcome::None)
                return plainToolTip(m_dialog.outcomeText(source));
            // Red is for outcomes where the unit answered with something other than what was
            // wanted. Outcomes such as NoReply, NotRead or NotSent keep the normal colour.
            if (role == Qt::ForegroundRole &&
                (row.outcome == TextOutcome::NotHeld || row.outcome == TextOutcome::Refused ||
                 row.outcome == TextOutcome::NotReadWhole))
                return QColor(0xc0, 0x00, 0x00);
            break;
        }
        return {};
    }

    // The model writes nothing itself. The dialog's edited() passes the text to the window and
    // calls rowsChanged when it differs from the row's, so no dataChanged is emitted here.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override {
        if (!index.isValid() || index.column() != AlarmTextsDialog::TextColumn ||
            role != Qt::EditRole)
            return false;
        m_dialog.edited(index.row(), value.toString());
        return true;
    }

    // The whole table is announced, since one new text also alters its row's byte count, fault and
    // outcome. The number of rows is fixed, so the model is never reset and the selected row
    // survives each refresh.
    void rowsChanged() {
        emit dataChanged(index(0, 0), index(AlarmTextCount - 1, AlarmTextsDialog::ColumnCount - 1));
    }

private:
    AlarmTextsDialog &m_dialog;
};

AlarmTextsDialog::AlarmTextsDialog(session::UnitSession &session, ProfileActions &profiles,
                                   SendTexts send, QWidget *parent)
    : QDialog(parent), m_session(session), m_profiles(profiles), m_sendTexts(std::move(send)) {
    setObjectName(QStringLiteral("AlarmTexts"));
    setWindowTitle(tr("Alarm SMS texts"));
    m_model = new AlarmTextsModel(*this);
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("AlarmTextsTable"));
    m_table->setModel(m_model);
    // The view does not take ownership of a column's delegate; the table as its parent is what
    // deletes it.
    m_table->setItemDelegateForColumn(TextColumn, new TextDelegate(m_table));
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    // A long text, reason or outcome wraps in its row, which grows: each shows whole.
    m_table->setWordWrap(true);
    m_table->setTextElideMode(Qt::ElideRight);
    m_table->verticalHeader()->hide();
    // Rows sized to their contents could become lower than an ordinary row; the default height is
    // made the least they can have.
    m_table->verticalHeader()->setMinimumSectionSize(
        m_table->verticalHeader()->defaultSectionSize());
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    QHeaderView *header = m_table->horizontalHeader();
    header->setSectionResizeMode(SourceColumn, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(TextColumn, QHeaderView::Stretch);
    header->setSectionResizeMode(BytesColumn, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(FaultColumn, QHeaderView::Interactive);
    header->setSectionResizeMode(OutcomeColumn, QHeaderView::Interactive);
    header->resizeSection(FaultColumn, 220);
    header->resizeSection(OutcomeColumn, 200);

    // The selected row's reasons whole, below the table; what the last press came to, below that.
    m_detail = new QLabel(this);
    m_detail->setObjectName(QStringLiteral("AlarmTextDetail"));
    m_detail->setTextFormat(Qt::PlainText);
    m_detail->setWordWrap(true);
    // Room for two lines is kept even when the label is empty, as showDetail often gives a fault
    // and an outcome. The table above then does not change height as the selection moves between
    // such rows.
    m_detail->setMinimumHeight(2 * fontMetrics().height());
    m_detail->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("AlarmTextsStatus"));
    m_status->setTextFormat(Qt::PlainText);
    m_status->setWordWrap(true);

    auto *buttons = new QDialogButtonBox(this);
    const auto add = [&](const char *name, const QString &text) {
        QPushButton *button = buttons->addButton(text, QDialogButtonBox::ActionRole);
        button->setObjectName(QLatin1String(name));
        // In a QDialog the Enter key presses an auto-default button. With this off, Enter in the
        // table cannot start a read or a send.
        button->setAutoDefault(false);
        return button;
    };
    m_read = add("ReadText", tr("Read"));
    m_readAll = add("ReadAllTexts", tr("Read all"));
    m_send = add("SendText", tr("Send"));
    m_sendAll = add("SendAllTexts", tr("Send all"));
    m_read->setToolTip(tr("Read the selected text from the unit"));
    m_readAll->setToolTip(tr("Read every text from the unit"));
    m_send->setToolTip(tr("Send the selected text to the unit, then check that it holds it"));
    m_sendAll->setToolTip(tr("Send every known text to the unit, then check that it holds them"));
    buttons->addButton(QDialogButtonBox::Close)->setAutoDefault(false);
    // Close only hides the dialog. Its rows, phase and connections stay, so a read or send under
    // way still ends in runFinished and its outcomes are there when the dialog is shown again.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);
    connect(m_read, &QPushButton::clicked, this, &AlarmTextsDialog::readSelected);
    connect(m_readAll, &QPushButton::clicked, this, &AlarmTextsDialog::readAll);
    connect(m_send, &QPushButton::clicked, this, &AlarmTextsDialog::sendSelected);
    connect(m_sendAll, &QPushButton::clicked, this, &AlarmTextsDialog::sendAll);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_detail);
    layout->addWidget(m_status);
    layout->addWidget(buttons);
    setMinimumSize(640, 420);
    resize(880, 480);

    // The window's Send all and read of the unit end here first, then the dialog sees them.
    connect(&m_session, &session::UnitSession::runFinished, this, &AlarmTextsDialog::runFinished);
    // The buttons depend on whether the session is open and which run it has, so each status or
    // progress change works them out again.
    connect(&m_session, &session::UnitSession::statusChanged, this, &AlarmTextsDialog::showState);
    connect(&m_session, &session::UnitSession::progressChanged, this, &AlarmTextsDialog::showState);
    connect(&m_profiles, &ProfileActions::alarmTextsChanged, this,
            &AlarmTextsDialog::takeWindowTexts);
    // The selection model was made by setModel above. Giving the table another model would replace
    // it and silently lose this connection.
    connect(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &AlarmTextsDialog::showState);
    // Both calls end in showState, which uses the model, the labels and the buttons, so they come
    // after all of these are built.
    takeWindowTexts();
    selectSource(0);
}

AlarmTextsDialog::~AlarmTextsDialog() = default;

// Inputs count from 1 and so do the channels after the supply row: row 0 is IN1, row 7 is IN8, row
// 8 is the supply and row 9 is ADCH1 (9 - 8).
QString AlarmTextsDialog::sourceCaption(int source) {
    const QString name = profile::AlarmTextRows::sourceName(source);
    // The unit's own names; the Chinese adds the window's name of each ("IN1（报警1）").
    if (source == SupplyLow)
        return tr("%1 (supply low)").arg(name);
    if (source < SupplyLow)
        return tr("IN%1", "an alarm input's text, by the unit's name").arg(source + 1);
    return tr("ADCH%1", "an analog channel's text, by the unit's name").arg(source - SupplyLow);
}

QString AlarmTextsDialog::menuCaption() {
    return tr("Alarm SMS texts...");
}

// The current cell decides, not the highlighted selection. The result is -1 when there is no
// current cell, so callers test it before using it as a row.
int AlarmTextsDialog::selectedSource() const {
    const QModelIndex current = m_table->selectionModel()->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void AlarmTextsDialog::selectSource(int source) {
    m_table->selectRow(source);
    // selectRow may leave the current cell in a column that cannot be edited. Moving it to the
    // text column, without touching the selection, lets typing or the edit key open this row's
    // text.
    m_table->selectionModel()->setCurrentIndex(m_model->index(source, TextColumn),
                                               QItemSelectionModel::Current);
    // currentRowChanged is not emitted when the row was current already, so the state is refreshed
    // here as well.
    showState();
}

// An empty result means nothing keeps the text from going, and send() relies on that. The
// protocol's fault comes before the length, so a text with both shows only the first. The length
// is counted in bytes, not characters, and reading it needs tooLong to be true only of a known
// text.
QString AlarmTextsDialog::faultText(int source) const {
    if (const std::optional<protocol::TextFault> fault = m_rows.fault(source))
        return session::textFault(form::spokenName(form::Control::Edit5), *fault);
    if (m_rows.tooLong(source))
        return tr("The SMS text is %1 bytes long; the unit takes at most %2")
            .arg(profile::AlarmTextRows::byteLength(*m_rows.row(source).text))
            .arg(profile::AlarmTextLimit);
    return {};
}

// What the unit holds or answered can contain a secret just as the operator's text can, so both
// are masked before they are put in the sentence.
QString AlarmTextsDialog::outcomeText(int source) const {
    const profile::AlarmTextRow &row = m_rows.row(source);
    switch (row.outcome) {
    case TextOutcome::None:
        return {};
    case TextOutcome::Reading:
        return tr("reading...");
    case TextOutcome::Read:
        return tr("read from the unit");
    case TextOutcome::NotReadWhole:
        return tr("not read whole; the text is as it was");
    case TextOutcome::NoReply:
        return tr("no reply; the text is as it was");
    case TextOutcome::NotRead:
        return tr("not read; the text is as it was");
    case TextOutcome::Sending:
        return tr("sending...");
    case TextOutcome::Held:
        return tr("held by the unit");
    case TextOutcome::NotHeld:
        return tr("not held: the unit holds \"%1\"").arg(shown(row.unitText));
    case TextOutcome::NotChecked:
        return tr("sent, not checked");
    case TextOutcome::Refused:
        return tr("refused: the unit said '%1'")
            .arg(replies::shownReply(row.unitWords, m_session.log().secrets()));
    case TextOutcome::NotSent:
        return tr("not sent");
    case TextOutcome::Edited:
        return tr("edited, not sent");
    }
    return {};
}

// The secrets are taken from the session's log at each call, so one that the log learns later is
// masked the next time the text is shown.
QString AlarmTextsDialog::shown(const QString &text) const {
    return protocol::masked(text, m_session.log().secrets());
}

// Every row is overwritten with the window's text, a missing one making the row unknown. That is
// why the guard matters while runFinished is still handing texts over one by one.
void AlarmTextsDialog::takeWindowTexts() {
    if (m_feeding)
        return; // the rows told the window: they hold it already
    const ProfileActions::AlarmTexts &texts = m_profiles.alarmTexts();
    for (int source = 0; source < AlarmTextCount; ++source)
        m_rows.setText(source, texts[size_t(source)]);
    m_model->rowsChanged();
    showState();
}

// The comparison has to come before setAlarmText. This method never writes the row itself: the
// text comes back through alarmTextsChanged and takeWindowTexts, after which row and text would be
// equal. An unknown text differs from an empty one, so typing an empty text into an unknown row
// counts as a change.
void AlarmTextsDialog::edited(int source, const QString &text) {
    // The window's text from now on: Save profile and Send all take it, and an open profile's
    // fields count as edited when it differs from the profile's.
    const bool changed = m_rows.row(source).text != text;
    m_profiles.setAlarmText(source, text);
    if (changed) {
        m_rows.markEdited(source); // what the unit was found to hold is of the text before
        m_model->rowsChanged();
        showState();
    }
}

// Replaces whatever the status line said, a count or a refusal included; an empty text clears it.
void AlarmTextsDialog::say(const QString &text) {
    m_summary = text.isEmpty() ? Summary::None : Summary::Words;
    m_words = text;
    showState();
}

// The line is not stored but worked out at each call from the rows as they are now, over the
// sources in m_summarised. With three sources there and two of them at Read, it says 2 of 3.
QString AlarmTextsDialog::summaryText() const {
    const auto counted = [this](TextOutcome outcome) {
        return std::count_if(m_summarised.begin(), m_summarised.end(),
                             [&](int source) { return m_rows.row(source).outcome == outcome; });
    };
    switch (m_summary) {
    case Summary::None:
        break;
    case Summary::Words:
        return m_words;
    case Summary::Read:
        return tr("Texts read whole: %1 of %2.")
            .arg(counted(TextOutcome::Read))
            .arg(m_summarised.size());
    case Summary::Held:
        return tr("Texts the unit holds: %1 of %2 sent.")
            .arg(counted(TextOutcome::Held))
            .arg(m_summarised.size());
    case Summary::CannotGo: {
        // Every text that still cannot go, and why; none left, nothing to say.
        QStringList faults;
        // m_summarised holds every text of the refused send, the good ones too, so those without a
        // fault are passed over. The sentence gets shorter as the operator mends them.
        for (int source : m_summarised) {
            if (const QString fault = faultText(source); !fault.isEmpty())
                faults << tr("%1: %2").arg(sourceCaption(source), fault);
        }
        if (faults.isEmpty())
            break;
        return tr("Nothing was sent: %1").arg(faults.join(tr("; ")));
    }
    }
    return {};
}

// Everything that changes the session, the rows, the phase or the selection ends here, so buttons,
// status line and detail are set in one place. The phase is tested besides the run because a send
// is not over when its run ends: the check that follows still belongs to it.
void AlarmTextsDialog::showState() {
    const bool lineFree =
        m_session.isOpen() && m_session.run() == RunKind::None && m_phase == Phase::Idle;
    const int source = selectedSource();
    bool anyKnown = false;
    for (int s = 0; s < AlarmTextCount; ++s)
        anyKnown = anyKnown || m_rows.row(s).text.has_value();
    m_read->setEnabled(lineFree && source >= 0);
    m_readAll->setEnabled(lineFree);
    // Send needs the selected text to be sendable, while Send all needs only one known text. With
    // a faulty one among them it can still be pressed, and send() then names the faults.
    m_send->setEnabled(lineFree && source >= 0 && m_rows.sendable(source));
    m_sendAll->setEnabled(lineFree && anyKnown);
    const QString summary = summaryText();
    // Without this reset the refusal would come back as soon as one of those texts got a new
    // fault, though nobody had pressed Send again.
    if (summary.isEmpty() && m_summary == Summary::CannotGo)
        m_summary = Summary::None; // every text mended: that refusal is over
    if (m_status->text() != summary)
        m_status->setText(summary);
    showDetail();
}

// At most two lines: first that the text is unknown or why it cannot go, then its outcome. An
// unknown text that got no reply has both, a good text with no outcome has neither, and the label
// is then empty.
void AlarmTextsDialog::showDetail() {
    const int source = selectedSource();
    if (source < 0) {
        m_detail->clear();
        return;
    }
    QStringList lines;
    if (!m_rows.row(source).text)
        lines << tr("%1: the text is unknown; read it from the unit, or type it.")
                     .arg(m_rows.sourceName(source));
    else if (const QString fault = faultText(source); !fault.isEmpty())
        lines << tr("%1: %2").arg(m_rows.sourceName(source), fault);
    if (const QString outcome = outcomeText(source); !outcome.isEmpty())
        lines << tr("%1: %2").arg(m_rows.sourceName(source), outcome);
    const QString text = lines.join(u'\n');
    if (m_detail->text() != text)
        m_detail->setText(text);
}

// ---------------------------------------------------------------------------------------------
// Reading

void AlarmTextsDialog::readSelected() {
    if (const int source = selectedSource(); source >= 0)
        read({source});
}

void AlarmTextsDialog::readAll() {
    read(everySource());
}

// Whether the line is free is told by the session's answer, so the run is not tested here. Rows
// and phase are set before the run is asked for, because runFinished and showState go by the phase
// if the session signals during the call.
void AlarmTextsDialog::read(const QList<int> &sources) {
    if (!m_session.isOpen() || m_phase != Phase::Idle)
        return;
    m_rows.readStarted(sources);
    m_phase = Phase::Reading;
    if (!m_session.readAlarmTexts(sources)) {
        // The phase goes back first, since say() refreshes the buttons from it. The empty
        // readFinished then ends the Reading outcome that readStarted gave the rows, as no
        // runFinished will come for this read.
        m_phase = Phase::Idle;
        m_rows.readFinished({}, {}, false);
        say(tr("Another run has the line; nothing was read."));
    } else {
        say({});
    }
    m_model->rowsChanged();
    showState();
}

// ---------------------------------------------------------------------------------------------
// Sending

void AlarmTextsDialog::sendSelected() {
    if (const int source = selectedSource(); source >= 0)
        send({source});
}

// Unknown texts are left out, but a known empty text is sent like any other.
void AlarmTextsDialog::sendAll() {
    QList<int> known;
    for (int source = 0; source < AlarmTextCount; ++source) {
        if (m_rows.row(source).text)
            known << source;
    }
    send(known);
}

// The run is tested here because m_sendTexts reports nothing back. Its start is judged below by
// whether the session's run is SendAll, and a Send all already going would be mistaken for this
// one.
void AlarmTextsDialog::send(const QList<int> &sources) {
    if (!m_session.isOpen() || m_phase != Phase::Idle || m_session.run() != RunKind::None)
        return;
    // Every text or none: the texts that cannot go are said, each with why, and nothing is sent.
    for (int source : sources) {
        if (!faultText(source).isEmpty()) {
            // The loop stops at the first fault to select that row, but all the sources are kept
            // for the summary. If texts 0, 3 and 5 are sent and 3 and 5 have faults, row 3 is
            // selected and the status line names both.
            selectSource(source);
            m_summary = Summary::CannotGo;
            m_summarised = sources;
            showState();
            return;
        }
    }
    // sendStarted marks the rows that go and gives their commands. With no command there is
    // nothing to wait for, so the phase stays Idle.
    const QList<profile::NamedCommand> commands = m_rows.sendStarted(sources);
    if (commands.isEmpty())
        return;
    m_summarised.clear();
    // Only rows marked Sending are counted, so the later "held" line is measured against texts
    // that really went.
    for (int source : sources) {
        if (m_rows.row(source).outcome == TextOutcome::Sending)
            m_summarised << source;
    }
    // This counts commands, not texts. It is the total in the line for a send that ended early.
    m_sendCount = int(commands.size());
    // The phase has to be set before m_sendTexts, or a runFinished arriving during that call would
    // match no branch and the rows would stay at Sending.
    m_phase = Phase::Sending;
    say({});
    m_sendTexts(commands);
    // The phase is tested too because the send may have ended within the call. runFinished has
    // then moved the phase on, and its result must not be replaced by "nothing was sent".
    if (m_session.run() != RunKind::SendAll && m_phase == Phase::Sending) {
        // Presses that wait still go first: nothing was sent.
        m_phase = Phase::Idle;
        profile::SendAllResult none;
        none.total = m_sendCount;
        m_rows.sendFinished(none);
        say(tr("Another run has the line; nothing was sent."));
    }
    m_model->rowsChanged();
    showState();
}

// Moves the dialog's phase on: Reading goes to Idle, Sending to Checking or Idle, Checking to
// Idle. A run that does not fit the phase, such as a read started from the window while the dialog
// is idle, changes no outcome here and only refreshes the table and the buttons.
void AlarmTextsDialog::runFinished(RunKind run) {
    if (m_phase == Phase::Reading && run == RunKind::ReadUnit && m_session.lastRead()) {
        const session::ReadUnitOutcome &read = *m_session.lastRead();
        m_phase = Phase::Idle;
        // The last argument tells the rows whether the read ran to its end, with neither a failure
        // nor a stop. The returned sources must each have a text, as the loop below reads it
        // without a test.
        const QList<int> taken =
            m_rows.readFinished(read.profile, read.textsNotWhole, !read.failure && !read.stopped);
        // The texts read whole are the window's now, the others as they were.
        m_feeding = true;
        // m_feeding keeps takeWindowTexts out during this loop. With texts 0 and 1 read, handing
        // over 0 would otherwise copy the window's old text 1 over the row, and the next pass
        // would hand that old text back as if it had been read.
        for (int source : taken)
            m_profiles.setAlarmText(source, *m_rows.row(source).text);
        m_feeding = false;
        m_summary = Summary::Read;
        m_summarised = read.onlyTexts ? *read.onlyTexts : QList<int>();
    } else if (m_phase == Phase::Sending && run == RunKind::SendAll && m_session.lastSendAll()) {
        const profile::SendAllResult &result = m_session.lastSendAll()->result;
        // False means the send did not get through, by a refusal or an early end. There is no
        // check to wait for then, so the phase returns to Idle at once.
        if (!m_rows.sendFinished(result)) {
            m_phase = Phase::Idle;
            if (result.refused)
                say(tr("The unit refused %1; nothing more was sent.").arg(result.refused->command));
            else
                say(tr("Sending ended early: %1 of %2 sent, not checked.")
                        .arg(result.sent)
                        .arg(m_sendCount));
        } else if (m_session.run() == RunKind::ReadUnit) {
            // The session shows ReadUnit here only if the check was started before this slot ran.
            // Qt calls slots in the order they were connected, so the window's handling of the
            // finished send has to be connected before the dialog's.
            m_phase = Phase::Checking; // the window's check of what the unit holds
            say(tr("Checking what the unit holds..."));
        } else {
            m_phase = Phase::Idle;
            // No read follows, so there is no profile to compare with and the rows are closed
            // without one.
            m_rows.checkFinished(std::nullopt, {});
            say(tr("Sent, not checked."));
        }
    } else if (m_phase == Phase::Checking && run == RunKind::ReadUnit && m_session.lastRead()) {
        const session::ReadUnitOutcome &read = *m_session.lastRead();
        m_phase = Phase::Idle;
        // A read whose settings are not whole is passed as no profile, so that no text is judged
        // against an incomplete one.
        m_rows.checkFinished(read.settingsWhole() ? std::optional(read.profile) : std::nullopt,
                             read.textsNotWhole);
        // m_summarised has not been touched since send() filled it, so the count is of the texts
        // sent, not of all that the check read.
        m_summary = Summary::Held; // of the texts sent, m_summarised
    }
    // This also runs when no branch was taken, because the end of any run can free the line and
    // enable the buttons.
    m_model->rowsChanged();
    showState();
}

} // namespace quorvex::window
