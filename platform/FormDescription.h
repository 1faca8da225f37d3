#pragma once

#include <kalendo_export.h>

#include "platform/PlatformError.h"
#include "platform/PropertyBag.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

class QWidget;

namespace Kalendo {

/*!
 * The one error of reading, building or writing a form description. Its
 * description names the file, the control when there is one, and what is
 * wrong: `frmDemo.json: control "hvDatePicker1": bag entry "iformat": ...`.
 * The number is 321 (invalid file format) for a malformed description, 53
 * or 75 for a file that cannot be read or written, and the control's own
 * number when a user control's ReadProperties or WriteProperties fails.
 */
class KALENDO_EXPORT FormDescriptionError : public PlatformError
{
public:
    FormDescriptionError(const QString &file, const QString &control, const QString &problem,
                         int number = ErrorNumber::InvalidFileFormat);

    QString file() const { return m_file; }
    QString control() const { return m_control; }
    QString problem() const { return m_problem; }

private:
    QString m_file;
    QString m_control;
    QString m_problem;
};

//! One control of a form description. Places and sizes are in twips.
struct KALENDO_EXPORT ControlDescription {
    QString className; //!< as the class table knows it ("QLineEdit", "Kalendo.hvDatePicker")
    QString name;
    QString container; //!< the control holding this one (a group box or frame), empty for the form
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int tabIndex = -1; //!< -1: not given
    std::optional<QString> text; //!< a control's Text (text box, editable combo box)
    std::optional<QString> caption; //!< a control's Caption (label, button, frame)
    bool isDefault = false; //!< the form's default command button
    bool hasBag = false; //!< a user control loaded with ReadProperties; without one, InitProperties
    QList<PropertyBag::Entry> bag; //!< keys in lower case, in stored order
};

/*!
 * A form description: a form's name, caption, client size and its controls
 * in order, read from and written to JSON (the format is documented in
 * docs/form-description.md). Every failure is a FormDescriptionError; a
 * failed read or build leaves no form behind and writes to no file.
 */
struct KALENDO_EXPORT FormDescription {
    QString name;
    QString caption;
    int clientWidth = 0; //!< twips
    int clientHeight = 0; //!< twips
    QList<ControlDescription> controls;
    //! Where the description came from, for messages (a path, or empty).
    QString source;

    static constexpr qint64 MaxFileBytes = 4 * 1024 * 1024;
    static constexpr int MaxTextLength = 65535;
    static constexpr int MaxControls = 1024;

    //! Parses and checks \a json completely; \a source names it in messages.
    static FormDescription fromJson(const QByteArray &json, const QString &source = QString());
    QByteArray toJson() const;

    static FormDescription readFile(const QString &path);
    //! Checks the description, then replaces \a path atomically: a failed save leaves the old file.
    void writeFile(const QString &path) const;

    /*!
     * Describes a live form: its controls (Forms::controls) with their class
     * table names, places, tab order and settings; each user control's
     * WriteProperties fills a fresh bag after the container's "_extentx" and
     * "_extenty" (the size in hundredths of a millimetre).
     */
    static FormDescription describe(const QWidget *form);

    /*!
     * Builds the controls onto \a form and gives it the name, caption and
     * client size. Controls are created through the class table; a user
     * control receives, inside a container scope, Initialize, then
     * ReadProperties with its bag (InitProperties when it has none), then
     * Resize. On failure every control made so far is destroyed, \a form
     * gets its old name, caption and size back, and the error is thrown.
     */
    void populate(QWidget *form) const;
    //! A new top-level QWidget form built by populate().
    std::unique_ptr<QWidget> build() const;
};

namespace FormFile {
//! Reads \a path and builds the form; FormDescriptionError when either fails.
KALENDO_EXPORT std::unique_ptr<QWidget> load(const QString &path);
//! Describes \a form and writes it atomically to \a path.
KALENDO_EXPORT void save(const QWidget *form, const QString &path);
} // namespace FormFile

} // namespace Kalendo
