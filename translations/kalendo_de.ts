<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Demo</name>
    <message>
        <source>The demo cannot start.<byte value="xd"/>
<byte value="xd"/>
%1</source>
        <translation>Die Demo kann nicht gestartet werden.<byte value="xd"/>
<byte value="xd"/>
%1</translation>
    </message>
</context>
<context>
    <name>Kalendo::CalendarPopup</name>
    <message>
        <source>Previous month</source>
        <translation>Vorheriger Monat</translation>
    </message>
</context>
<context>
    <name>Kalendo::Custom</name>
    <message>
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>Caption</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Bound Control</source>
        <translation>Gebundenes Steuerelement</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>0 - Short Date </source>
        <translation>0 - Kurzes Datum </translation>
    </message>
    <message>
        <source>1 - Med Date </source>
        <translation>1 - Mittleres Datum </translation>
    </message>
    <message>
        <source>2 - Long Date </source>
        <translation>2 - Langes Datum </translation>
    </message>
    <message>
        <source>3 - Custom</source>
        <translation>3 - Benutzerdefiniert</translation>
    </message>
    <message>
        <source>Return Time</source>
        <translation>Uhrzeit zurückgeben</translation>
    </message>
    <message>
        <source>Time Format</source>
        <translation>Zeitformat</translation>
    </message>
    <message>
        <source>Normal (3:00 PM)</source>
        <translation>12 Stunden (3:00 PM)</translation>
    </message>
    <message>
        <source>Military (15:00)</source>
        <translation>24 Stunden (15:00)</translation>
    </message>
    <message>
        <source>ERROR:  %1<byte value="xd"/>
%2</source>
        <translation>FEHLER:  %1<byte value="xd"/>
%2</translation>
    </message>
</context>
<context>
    <name>Kalendo::DateDelegate</name>
    <message>
        <source>The table did not take this value; it keeps its own</source>
        <translation>Die Tabelle hat diesen Wert nicht angenommen; sie behält ihren eigenen</translation>
    </message>
    <message>
        <source>%1: the table keeps its own value</source>
        <translation>%1: Die Tabelle behält ihren eigenen Wert</translation>
    </message>
</context>
<context>
    <name>Kalendo::DayRules</name>
    <message>
        <source>Closed on Mondays</source>
        <translation>Montags geschlossen</translation>
    </message>
    <message>
        <source>Closed on Tuesdays</source>
        <translation>Dienstags geschlossen</translation>
    </message>
    <message>
        <source>Closed on Wednesdays</source>
        <translation>Mittwochs geschlossen</translation>
    </message>
    <message>
        <source>Closed on Thursdays</source>
        <translation>Donnerstags geschlossen</translation>
    </message>
    <message>
        <source>Closed on Fridays</source>
        <translation>Freitags geschlossen</translation>
    </message>
    <message>
        <source>Closed on Saturdays</source>
        <translation>Samstags geschlossen</translation>
    </message>
    <message>
        <source>Closed on Sundays</source>
        <translation>Sonntags geschlossen</translation>
    </message>
</context>
<context>
    <name>Kalendo::DemoDesign</name>
    <message>
        <source>Properties...</source>
        <translation>Eigenschaften...</translation>
    </message>
    <message>
        <source>The form was not saved.<byte value="xd"/>
%1</source>
        <translation>Das Formular wurde nicht gespeichert.<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>Kalendo Demo</source>
        <translation>Kalendo Demo</translation>
    </message>
    <message>
        <source>Save the changes to %1?</source>
        <translation>Änderungen an %1 speichern?</translation>
    </message>
    <message>
        <source>%1 - %2 [design][*]</source>
        <translation>%1 - %2 [Entwurf][*]</translation>
    </message>
</context>
<context>
    <name>Kalendo::MonthCalendar</name>
    <message>
        <source>marked</source>
        <translation>markiert</translation>
    </message>
    <message>
        <source>today</source>
        <translation>heute</translation>
    </message>
    <message>
        <source>Week %1</source>
        <translation>Woche %1</translation>
    </message>
    <message>
        <source>range start</source>
        <translation>Beginn des Zeitraums</translation>
    </message>
    <message>
        <source>in range</source>
        <translation>im Zeitraum</translation>
    </message>
    <message>
        <source>range end</source>
        <translation>Ende des Zeitraums</translation>
    </message>
</context>
<context>
    <name>Kalendo::PickerDesignerPlugin</name>
    <message>
        <source>Date picker: a calendar picture that writes the chosen date into a bound control</source>
        <translation>Datumsauswahl: ein Kalenderbild, das das gewählte Datum in ein gebundenes Steuerelement schreibt</translation>
    </message>
    <message>
        <source>Place it beside a line edit and name that control in ctlItem. At run time a left click opens the calendar dialog and writes the chosen date (and time) into the control&apos;s text. Right-click it and choose Custom Properties... to set it up on its page.</source>
        <translation>Platzieren Sie es neben einem Eingabefeld und tragen Sie dessen Namen in ctlItem ein. Zur Laufzeit öffnet ein Linksklick den Kalenderdialog und schreibt das gewählte Datum (und die Uhrzeit) in den Text des Steuerelements. Klicken Sie es mit der rechten Maustaste an und wählen Sie „Benutzerdefinierte Eigenschaften...“, um es auf seiner Seite einzurichten.</translation>
    </message>
</context>
<context>
    <name>Kalendo::PickerTaskMenu</name>
    <message>
        <source>Change custom properties of &apos;%1&apos;</source>
        <translation>Benutzerdefinierte Eigenschaften von „%1“ ändern</translation>
    </message>
    <message>
        <source>Custom Properties...</source>
        <translation>Benutzerdefinierte Eigenschaften...</translation>
    </message>
</context>
<context>
    <name>Kalendo::PropertyPageHost</name>
    <message>
        <source>Property Pages</source>
        <translation>Eigenschaftsseiten</translation>
    </message>
    <message>
        <source>Property pages</source>
        <translation>Eigenschaftsseiten</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Error %1: %2</source>
        <translation>Fehler %1: %2</translation>
    </message>
</context>
<context>
    <name>Kalendo::RangeBand</name>
    <message>
        <source>1 day</source>
        <translation>1 Tag</translation>
    </message>
    <message>
        <source>Next month</source>
        <translation>Nächster Monat</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Vorgaben</translation>
    </message>
    <message>
        <source>Not a range</source>
        <translation>Kein Zeitraum</translation>
    </message>
    <message>
        <source>Outside %1 – %2</source>
        <translation>Außerhalb von %1 – %2</translation>
    </message>
    <message>
        <source>%1 is closed</source>
        <translation>%1 ist geschlossen</translation>
    </message>
    <message>
        <source>%1 is closed: %2</source>
        <translation>%1 ist geschlossen: %2</translation>
    </message>
    <message>
        <source>At least 1 day</source>
        <translation>Mindestens 1 Tag</translation>
    </message>
    <message>
        <source>At most 1 day</source>
        <translation>Höchstens 1 Tag</translation>
    </message>
    <message>
        <source>Choose the start</source>
        <translation>Beginn wählen</translation>
    </message>
    <message>
        <source>%1, %2 – choose the end</source>
        <translation>%1 %2 – Ende wählen</translation>
    </message>
    <message>
        <source>%1 – %2, %3 · %4</source>
        <translation>%1 – %2 %3 · %4</translation>
    </message>
    <message>
        <source>%1, %2 – %3, %4 · %5</source>
        <translation>%1 %2 – %3 %4 · %5</translation>
    </message>
    <message>
        <source>Choose the end</source>
        <translation>Ende wählen</translation>
    </message>
    <message numerus="yes">
        <source>%n days</source>
        <translation>
            <numerusform>%n Tag</numerusform>
            <numerusform>%n Tage</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>At least %n days</source>
        <translation>
            <numerusform>Mindestens %n Tag</numerusform>
            <numerusform>Mindestens %n Tage</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>At most %n days</source>
        <translation>
            <numerusform>Höchstens %n Tag</numerusform>
            <numerusform>Höchstens %n Tage</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Kalendo::RangePick</name>
    <message>
        <source>Today</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>This week</source>
        <translation>Diese Woche</translation>
    </message>
    <message>
        <source>Next 7 days</source>
        <translation>Nächste 7 Tage</translation>
    </message>
    <message>
        <source>This month</source>
        <translation>Dieser Monat</translation>
    </message>
    <message>
        <source>Next month</source>
        <translation>Nächster Monat</translation>
    </message>
</context>
<context>
    <name>Kalendo::TypingHelp</name>
    <message>
        <source>Not a date</source>
        <translation>Kein Datum</translation>
    </message>
    <message>
        <source>Before %1</source>
        <translation>Vor dem %1</translation>
    </message>
    <message>
        <source>After %1</source>
        <translation>Nach dem %1</translation>
    </message>
    <message>
        <source>today</source>
        <extracomment>Words for the date of today, as typed into a date box; alternatives separated by |</extracomment>
        <translation>heute</translation>
    </message>
    <message>
        <source>tomorrow</source>
        <translation>morgen</translation>
    </message>
    <message>
        <source>yesterday</source>
        <translation>gestern</translation>
    </message>
    <message>
        <source>w</source>
        <extracomment>The letters after +N that mean weeks, months and years (&quot;+2w&quot;), as typed; each its own string</extracomment>
        <translation>w</translation>
    </message>
    <message>
        <source>m</source>
        <translation>m</translation>
    </message>
    <message>
        <source>y</source>
        <translation>j</translation>
    </message>
    <message>
        <source>This day cannot be chosen</source>
        <translation>Dieser Tag kann nicht gewählt werden</translation>
    </message>
    <message>
        <source>Not a time</source>
        <translation>Keine Uhrzeit</translation>
    </message>
    <message>
        <source>day after tomorrow</source>
        <extracomment>Words for the day after tomorrow, as typed into a date box; alternatives separated by |</extracomment>
        <translation>übermorgen</translation>
    </message>
    <message>
        <source>day before yesterday</source>
        <extracomment>Words for the day before yesterday, as typed into a date box; alternatives separated by |</extracomment>
        <translation>vorgestern</translation>
    </message>
    <message>
        <source>next</source>
        <extracomment>The word before (or after) a weekday&apos;s name that means its next one (&quot;next friday&quot;); alternatives separated by |</extracomment>
        <translation>nächsten|nächster|nächste|nächstes|kommenden|kommender</translation>
    </message>
    <message>
        <source>in</source>
        <extracomment>The word before a number of days, weeks, ... from today (&quot;in 2 weeks&quot;); alternatives separated by |</extracomment>
        <translation>in</translation>
    </message>
    <message>
        <source>d</source>
        <extracomment>The letter after +N that means days (&quot;+2d&quot;), as typed</extracomment>
        <translation>t</translation>
    </message>
    <message>
        <source>day|days</source>
        <extracomment>Words for days after a number (&quot;+3 days&quot;, &quot;in 3 days&quot;), singular and plural; alternatives separated by |</extracomment>
        <translation>Tag|Tage|Tagen</translation>
    </message>
    <message>
        <source>week|weeks</source>
        <extracomment>Words for weeks after a number (&quot;in 2 weeks&quot;), singular and plural; alternatives separated by |</extracomment>
        <translation>Woche|Wochen</translation>
    </message>
    <message>
        <source>month|months</source>
        <extracomment>Words for months after a number (&quot;in 2 months&quot;), singular and plural; alternatives separated by |</extracomment>
        <translation>Monat|Monate|Monaten</translation>
    </message>
    <message>
        <source>year|years</source>
        <extracomment>Words for years after a number (&quot;in 2 years&quot;), singular and plural; alternatives separated by |</extracomment>
        <translation>Jahr|Jahre|Jahren</translation>
    </message>
    <message>
        <source>st|nd|rd|th</source>
        <extracomment>Endings after a day&apos;s number (&quot;31st&quot;, &quot;1er&quot;); alternatives separated by |</extracomment>
        <translation>ter|ten|te</translation>
    </message>
    <message>
        <source>There is no month %1; a year has %2</source>
        <extracomment>%1: a month&apos;s number as typed; %2: how many months the calendar&apos;s year has</extracomment>
        <translation>Einen Monat %1 gibt es nicht; ein Jahr hat %2</translation>
    </message>
    <message>
        <source>%1 has %2 days</source>
        <extracomment>%1: a month and its year (&quot;Esfand 1404&quot;); %2: its number of days</extracomment>
        <translation>%1 hat %2 Tage</translation>
    </message>
    <message>
        <source>Write the year with four digits</source>
        <translation>Das Jahr vierstellig schreiben</translation>
    </message>
    <message>
        <source>%1 or %2? Write the month&apos;s name, or %3</source>
        <extracomment>%1 and %2: the two days typed numbers can be (&quot;5 January&quot;, &quot;1 May&quot;); %3: the first as 2027-01-05</extracomment>
        <translation>%1 oder %2? Den Monatsnamen schreiben oder %3</translation>
    </message>
    <message>
        <source>%1 is a %2</source>
        <extracomment>%1: a date without its weekday (&quot;December 31, 2026&quot;); %2: the weekday it falls on (&quot;Thursday&quot;)</extracomment>
        <translation>%1 ist ein %2</translation>
    </message>
    <message>
        <source>Before the start, %1</source>
        <translation>Vor dem Beginn, %1</translation>
    </message>
    <message>
        <source>After the end, %1</source>
        <translation>Nach dem Ende, %1</translation>
    </message>
    <message>
        <source>Not a range: type the start, a dash, the end</source>
        <translation>Kein Zeitraum: den Beginn schreiben, einen Strich, das Ende</translation>
    </message>
    <message>
        <source>%1 does not exist on %2; %3</source>
        <translation>%1 gibt es am %2 nicht; %3</translation>
    </message>
</context>
<context>
    <name>Kalendo::UpDown</name>
    <message>
        <source>Next year</source>
        <translation>Nächstes Jahr</translation>
    </message>
    <message>
        <source>Previous year</source>
        <translation>Vorheriges Jahr</translation>
    </message>
</context>
<context>
    <name>Kalendo::frmAbout</name>
    <message>
        <source>Separator</source>
        <translation>Trennlinie</translation>
    </message>
    <message>
        <source>Product picture</source>
        <translation>Produktbild</translation>
    </message>
    <message>
        <source>Product title</source>
        <translation>Produktname</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Rights notice</source>
        <translation>Rechtehinweis</translation>
    </message>
    <message>
        <source>Copyright (c) Halvane Software. All rights reserved.</source>
        <translation>Copyright (c) Halvane Software. Alle Rechte vorbehalten.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnhinweis</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;System Info...</source>
        <translation>&amp;Systeminformationen...</translation>
    </message>
    <message>
        <source>System Info</source>
        <translation>Systeminformationen</translation>
    </message>
    <message>
        <source>About Halvane DatePicker</source>
        <translation>Über Halvane DatePicker</translation>
    </message>
    <message>
        <source>Version %1.%2.%3</source>
        <translation>Version %1.%2.%3</translation>
    </message>
    <message>
        <source>System Information Is Unavailable At This Time</source>
        <translation>Die Systeminformationen sind zurzeit nicht verfügbar</translation>
    </message>
</context>
<context>
    <name>Kalendo::frmDemo</name>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
</context>
<context>
    <name>Kalendo::frmHVCalendar</name>
    <message>
        <source>Year</source>
        <translation>Jahr</translation>
    </message>
    <message>
        <source>Year spinner</source>
        <translation>Drehfeld für das Jahr</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>Kalender</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Stunde</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>Minute</translation>
    </message>
    <message>
        <source>AM or PM</source>
        <translation>AM oder PM</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Today</source>
        <translation>&amp;Heute</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>Invalid year!  Year must be between 1900 and 2100.</source>
        <translation>Ungültiges Jahr!  Das Jahr muss zwischen 1900 und 2100 liegen.</translation>
    </message>
    <message>
        <source>Invalid year!  Year must be between %1 and %2.</source>
        <translation>Ungültiges Jahr!  Das Jahr muss zwischen %1 und %2 liegen.</translation>
    </message>
    <message>
        <source>Week numbers</source>
        <translation>Kalenderwochen</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>No day can be chosen</source>
        <translation>Kein Tag kann gewählt werden</translation>
    </message>
</context>
<context>
    <name>Kalendo::hvDatePicker</name>
    <message>
        <source>Choose a date</source>
        <translation>Datum auswählen</translation>
    </message>
    <message>
        <source>Opens a calendar</source>
        <translation>Öffnet einen Kalender</translation>
    </message>
    <message>
        <source>Opens a calendar and writes the chosen date into %1</source>
        <translation>Öffnet einen Kalender und schreibt das gewählte Datum in %1</translation>
    </message>
</context>
</TS>
