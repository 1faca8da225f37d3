#pragma once

// Header only: the library itself does not link Qt SQL; a host that does includes this.
#include <Kalendo/DateDelegate.h>

#include <QSqlError>
#include <QSqlQueryModel>

namespace Kalendo {

/*!
 * The database's reason for a QSqlQueryModel's (a QSqlTableModel's) last
 * refusal, for DateDelegate::setRefusalReason():
 *
 *     dates->setRefusalReason(Kalendo::sqlRefusalReason);
 *
 * Empty for any other model, or when the model has no error to tell.
 */
inline QString sqlRefusalReason(const QAbstractItemModel &model, const QModelIndex &)
{
    const auto *sql = qobject_cast<const QSqlQueryModel *>(&model);
    if (!sql || sql->lastError().type() == QSqlError::NoError)
        return QString();
    return sql->lastError().text();
}

} // namespace Kalendo
