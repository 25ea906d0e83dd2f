// What the tests send to and hear from a unit: frames, the parameter replies of a unit fresh from
// the factory, and whole parameter replies whose values all differ from the window's start values.
#pragma once

#include <QByteArray>
#include <QString>

namespace support {

// The frame the tool sends for a command body: "PWD:" + password + "," + body + "%".
QByteArray frame(const QByteArray &body, const QByteArray &password = "qbxt");

// A unit fresh from the factory answers PARAMETER1 to PARAMETER3 with these.
extern const QByteArray FactoryParameter1;
extern const QByteArray FactoryParameter2;
extern const QByteArray FactoryParameter3;

// Whole parameter replies with 'x' wherever the decoders read nothing: station 017, clock
// 0611021720, both control centres, three alarm numbers, the analog channels and every alarm row
// set to values the window does not start with.
extern const QByteArray Parameter1;
extern const QByteArray Parameter2;
extern const QByteArray Parameter3;

// "门磁报警 door": an alarm text the unit keeps in its code page, two bytes a Chinese character.
inline const QString ChineseText = QString::fromUtf8("门磁报警 door");

} // namespace support
