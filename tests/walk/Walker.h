#pragma once

// A seeded model-based random walk through pickers, their host forms and the
// shared calendar dialog, driven as users and hosts drive them, with the
// invariants checked after every step.

#include <QList>
#include <QString>

#include <optional>

namespace Walk {

enum class Op {
    // Host form (a user input only reaches it while the dialog is hidden).
    ClickPicker,
    KeyPicker,
    // Host code and assistive tools, at any time.
    ShowPicker,
    PressPicker,
    WriteBox,
    SetProperty,
    CreatePicker,
    DeletePicker,
    DeleteForm,
    Language,
    Palette,
    Direction,
    // The dialog (only while it is shown).
    GridKey,
    GridClick,
    GridDoubleClick,
    YearDigits,
    Spin,
    ListKey,
    MonthButton,
    Ok,
    Cancel,
    Today,
    CloseBox,
    ControlKey,
    // Forms on a model (walkForms): a mapped form, a table's cell editors, the file.
    FormNext,
    FormPrevious,
    FormRow,
    FormTab,
    FormFocusPicker,
    FormType,
    FormPick,
    FormSave,
    FormRevert,
    FormSelect,
    CellType,
    CellPick,
    CellEscape,
    PersistentType,
    CellAway,
    // Range worlds only: the mapped form's end box.
    EndType,
    Count
};

struct Action {
    Op op = Op::Ok;
    int a = 0; //!< parameters, taken modulo whatever they choose from when the action runs
    int b = 0;
    bool operator==(const Action &) const = default;
};

QString toText(const Action &action);
std::optional<Action> fromText(const QString &line);

struct Outcome {
    bool failed = false;
    QString failure;    //!< what broke, with the step
    QString kind;       //!< the invariant that broke, for shrinking
    int failedAt = -1;  //!< index of the action after which it broke
    QList<Action> performed;

    //! Notes the first failure only: \a kind broke after the action at \a at.
    int findings = 0; //!< every failure noted, the first and those after it in a walk that keeps going

    void fail(const QString &why, const QString &what, int at)
    {
        ++findings;
        if (failed)
            return;
        failed = true;
        kind = why;
        failedAt = at;
        failure = QStringLiteral("[%1] after action %2: %3").arg(why).arg(at).arg(what);
    }
};

//! Walks \a steps random actions on the world of \a seed; with \a keepGoing past the first failure
//! (which stays the one reported), for a walk that measures rather than checks.
Outcome walk(quint64 seed, int steps, bool keepGoing = false);
//! Runs \a actions on the world of \a seed (the forms world when they are form actions).
Outcome replay(quint64 seed, const QList<Action> &actions);
//! Walks \a steps random actions through forms on an SQLite model built from \a seed; with \a keepGoing
//! past the first finding (which stays the one reported; the checks after it are off).
Outcome walkForms(quint64 seed, int steps, bool keepGoing = false);
Outcome replayForms(quint64 seed, const QList<Action> &actions);
//! A shortest-found list that still breaks the invariant \a kind on the world of \a seed.
QList<Action> shrink(quint64 seed, QList<Action> actions, const QString &kind);

//! A replay file: "seed N" then one action a line; '#' starts a comment.
struct Script {
    quint64 seed = 0;
    QList<Action> actions;
    QString expect; //!< "expect KIND": the invariant this list broke when it was found
};
std::optional<Script> readScript(const QString &path, QString *error);
QString scriptText(const Script &script);

//! Replaces message boxes and beeps for the whole process and silences warnings.
void installSeams(bool quietWarnings);

} // namespace Walk
