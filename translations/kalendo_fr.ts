<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Demo</name>
    <message>
        <source>The demo cannot start.<byte value="xd"/>
<byte value="xd"/>
%1</source>
        <translation>La démo ne peut pas démarrer.<byte value="xd"/>
<byte value="xd"/>
%1</translation>
    </message>
</context>
<context>
    <name>Kalendo::CalendarPopup</name>
    <message>
        <source>Previous month</source>
        <translation>Mois précédent</translation>
    </message>
</context>
<context>
    <name>Kalendo::Custom</name>
    <message>
        <source>Custom</source>
        <translation>Personnalisé</translation>
    </message>
    <message>
        <source>Caption</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>Bound Control</source>
        <translation>Contrôle lié</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>0 - Short Date </source>
        <translation>0 - Date courte </translation>
    </message>
    <message>
        <source>1 - Med Date </source>
        <translation>1 - Date moyenne </translation>
    </message>
    <message>
        <source>2 - Long Date </source>
        <translation>2 - Date longue </translation>
    </message>
    <message>
        <source>3 - Custom</source>
        <translation>3 - Personnalisé</translation>
    </message>
    <message>
        <source>Return Time</source>
        <translation>Renvoyer l&apos;heure</translation>
    </message>
    <message>
        <source>Time Format</source>
        <translation>Format de l&apos;heure</translation>
    </message>
    <message>
        <source>Normal (3:00 PM)</source>
        <translation>12 heures (3:00 PM)</translation>
    </message>
    <message>
        <source>Military (15:00)</source>
        <translation>24 heures (15:00)</translation>
    </message>
    <message>
        <source>ERROR:  %1<byte value="xd"/>
%2</source>
        <translation>ERREUR :  %1<byte value="xd"/>
%2</translation>
    </message>
</context>
<context>
    <name>Kalendo::DateDelegate</name>
    <message>
        <source>The table did not take this value; it keeps its own</source>
        <translation>Le tableau n&apos;a pas accepté cette valeur ; il garde la sienne</translation>
    </message>
    <message>
        <source>%1: the table keeps its own value</source>
        <translation>%1 : le tableau garde sa propre valeur</translation>
    </message>
</context>
<context>
    <name>Kalendo::DayRules</name>
    <message>
        <source>Closed on Mondays</source>
        <translation>Fermé le lundi</translation>
    </message>
    <message>
        <source>Closed on Tuesdays</source>
        <translation>Fermé le mardi</translation>
    </message>
    <message>
        <source>Closed on Wednesdays</source>
        <translation>Fermé le mercredi</translation>
    </message>
    <message>
        <source>Closed on Thursdays</source>
        <translation>Fermé le jeudi</translation>
    </message>
    <message>
        <source>Closed on Fridays</source>
        <translation>Fermé le vendredi</translation>
    </message>
    <message>
        <source>Closed on Saturdays</source>
        <translation>Fermé le samedi</translation>
    </message>
    <message>
        <source>Closed on Sundays</source>
        <translation>Fermé le dimanche</translation>
    </message>
</context>
<context>
    <name>Kalendo::DemoDesign</name>
    <message>
        <source>Properties...</source>
        <translation>Propriétés...</translation>
    </message>
    <message>
        <source>The form was not saved.<byte value="xd"/>
%1</source>
        <translation>Le formulaire n&apos;a pas été enregistré.<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>Kalendo Demo</source>
        <translation>Kalendo Demo</translation>
    </message>
    <message>
        <source>Save the changes to %1?</source>
        <translation>Enregistrer les modifications de %1 ?</translation>
    </message>
    <message>
        <source>%1 - %2 [design][*]</source>
        <translation>%1 - %2 [conception][*]</translation>
    </message>
</context>
<context>
    <name>Kalendo::MonthCalendar</name>
    <message>
        <source>marked</source>
        <translation>marqué</translation>
    </message>
    <message>
        <source>today</source>
        <translation>aujourd’hui</translation>
    </message>
    <message>
        <source>Week %1</source>
        <translation>Semaine %1</translation>
    </message>
    <message>
        <source>range start</source>
        <translation>début de la période</translation>
    </message>
    <message>
        <source>in range</source>
        <translation>dans la période</translation>
    </message>
    <message>
        <source>range end</source>
        <translation>fin de la période</translation>
    </message>
</context>
<context>
    <name>Kalendo::PickerDesignerPlugin</name>
    <message>
        <source>Date picker: a calendar picture that writes the chosen date into a bound control</source>
        <translation>Sélecteur de date : une image de calendrier qui écrit la date choisie dans un contrôle lié</translation>
    </message>
    <message>
        <source>Place it beside a line edit and name that control in ctlItem. At run time a left click opens the calendar dialog and writes the chosen date (and time) into the control&apos;s text. Right-click it and choose Custom Properties... to set it up on its page.</source>
        <translation>Placez-le à côté d&apos;un champ de saisie et indiquez le nom de ce contrôle dans ctlItem. À l&apos;exécution, un clic gauche ouvre le calendrier et écrit la date choisie (et l&apos;heure) dans le texte du contrôle. Cliquez dessus avec le bouton droit et choisissez « Propriétés personnalisées... » pour le configurer sur sa page.</translation>
    </message>
</context>
<context>
    <name>Kalendo::PickerTaskMenu</name>
    <message>
        <source>Change custom properties of &apos;%1&apos;</source>
        <translation>Modifier les propriétés personnalisées de « %1 »</translation>
    </message>
    <message>
        <source>Custom Properties...</source>
        <translation>Propriétés personnalisées...</translation>
    </message>
</context>
<context>
    <name>Kalendo::PropertyPageHost</name>
    <message>
        <source>Property Pages</source>
        <translation>Pages de propriétés</translation>
    </message>
    <message>
        <source>Property pages</source>
        <translation>Pages de propriétés</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>Error %1: %2</source>
        <translation>Erreur %1 : %2</translation>
    </message>
</context>
<context>
    <name>Kalendo::RangeBand</name>
    <message>
        <source>1 day</source>
        <translation>1 jour</translation>
    </message>
    <message>
        <source>Next month</source>
        <translation>Mois suivant</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Préréglages</translation>
    </message>
    <message>
        <source>Not a range</source>
        <translation>Pas une période</translation>
    </message>
    <message>
        <source>Outside %1 – %2</source>
        <translation>Hors de %1 – %2</translation>
    </message>
    <message>
        <source>%1 is closed</source>
        <translation>%1 est fermé</translation>
    </message>
    <message>
        <source>%1 is closed: %2</source>
        <translation>%1 est fermé : %2</translation>
    </message>
    <message>
        <source>At least 1 day</source>
        <translation>Au moins 1 jour</translation>
    </message>
    <message>
        <source>At most 1 day</source>
        <translation>Au plus 1 jour</translation>
    </message>
    <message>
        <source>Choose the start</source>
        <translation>Choisir le début</translation>
    </message>
    <message>
        <source>%1, %2 – choose the end</source>
        <translation>%1 %2 – choisir la fin</translation>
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
        <translation>Choisir la fin</translation>
    </message>
    <message numerus="yes">
        <source>%n days</source>
        <translation>
            <numerusform>%n jour</numerusform>
            <numerusform>%n jours</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>At least %n days</source>
        <translation>
            <numerusform>Au moins %n jour</numerusform>
            <numerusform>Au moins %n jours</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>At most %n days</source>
        <translation>
            <numerusform>Au plus %n jour</numerusform>
            <numerusform>Au plus %n jours</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Kalendo::RangePick</name>
    <message>
        <source>Today</source>
        <translation>Aujourd&apos;hui</translation>
    </message>
    <message>
        <source>This week</source>
        <translation>Cette semaine</translation>
    </message>
    <message>
        <source>Next 7 days</source>
        <translation>7 prochains jours</translation>
    </message>
    <message>
        <source>This month</source>
        <translation>Ce mois-ci</translation>
    </message>
    <message>
        <source>Next month</source>
        <translation>Mois prochain</translation>
    </message>
</context>
<context>
    <name>Kalendo::TypingHelp</name>
    <message>
        <source>Not a date</source>
        <translation>Pas une date</translation>
    </message>
    <message>
        <source>Before %1</source>
        <translation>Avant le %1</translation>
    </message>
    <message>
        <source>After %1</source>
        <translation>Après le %1</translation>
    </message>
    <message>
        <source>today</source>
        <extracomment>Words for the date of today, as typed into a date box; alternatives separated by |</extracomment>
        <translation>aujourd&apos;hui|auj</translation>
    </message>
    <message>
        <source>tomorrow</source>
        <translation>demain</translation>
    </message>
    <message>
        <source>yesterday</source>
        <translation>hier</translation>
    </message>
    <message>
        <source>w</source>
        <extracomment>The letters after +N that mean weeks, months and years (&quot;+2w&quot;), as typed; each its own string</extracomment>
        <translation>s</translation>
    </message>
    <message>
        <source>m</source>
        <translation>m</translation>
    </message>
    <message>
        <source>y</source>
        <translation>a</translation>
    </message>
    <message>
        <source>This day cannot be chosen</source>
        <translation>Ce jour ne peut pas être choisi</translation>
    </message>
    <message>
        <source>Not a time</source>
        <translation>Pas une heure</translation>
    </message>
    <message>
        <source>day after tomorrow</source>
        <extracomment>Words for the day after tomorrow, as typed into a date box; alternatives separated by |</extracomment>
        <translation>après-demain|apres demain</translation>
    </message>
    <message>
        <source>day before yesterday</source>
        <extracomment>Words for the day before yesterday, as typed into a date box; alternatives separated by |</extracomment>
        <translation>avant-hier</translation>
    </message>
    <message>
        <source>next</source>
        <extracomment>The word before (or after) a weekday&apos;s name that means its next one (&quot;next friday&quot;); alternatives separated by |</extracomment>
        <translation>prochain|prochaine</translation>
    </message>
    <message>
        <source>in</source>
        <extracomment>The word before a number of days, weeks, ... from today (&quot;in 2 weeks&quot;); alternatives separated by |</extracomment>
        <translation>dans</translation>
    </message>
    <message>
        <source>d</source>
        <extracomment>The letter after +N that means days (&quot;+2d&quot;), as typed</extracomment>
        <translation>j</translation>
    </message>
    <message>
        <source>day|days</source>
        <extracomment>Words for days after a number (&quot;+3 days&quot;, &quot;in 3 days&quot;), singular and plural; alternatives separated by |</extracomment>
        <translation>jour|jours</translation>
    </message>
    <message>
        <source>week|weeks</source>
        <extracomment>Words for weeks after a number (&quot;in 2 weeks&quot;), singular and plural; alternatives separated by |</extracomment>
        <translation>semaine|semaines</translation>
    </message>
    <message>
        <source>month|months</source>
        <extracomment>Words for months after a number (&quot;in 2 months&quot;), singular and plural; alternatives separated by |</extracomment>
        <translation>mois</translation>
    </message>
    <message>
        <source>year|years</source>
        <extracomment>Words for years after a number (&quot;in 2 years&quot;), singular and plural; alternatives separated by |</extracomment>
        <translation>an|ans|année|années</translation>
    </message>
    <message>
        <source>st|nd|rd|th</source>
        <extracomment>Endings after a day&apos;s number (&quot;31st&quot;, &quot;1er&quot;); alternatives separated by |</extracomment>
        <translation>er|re</translation>
    </message>
    <message>
        <source>There is no month %1; a year has %2</source>
        <extracomment>%1: a month&apos;s number as typed; %2: how many months the calendar&apos;s year has</extracomment>
        <translation>Il n&apos;y a pas de mois %1 ; une année en a %2</translation>
    </message>
    <message>
        <source>%1 has %2 days</source>
        <extracomment>%1: a month and its year (&quot;Esfand 1404&quot;); %2: its number of days</extracomment>
        <translation>%1 a %2 jours</translation>
    </message>
    <message>
        <source>Write the year with four digits</source>
        <translation>Écrivez l&apos;année sur quatre chiffres</translation>
    </message>
    <message>
        <source>%1 or %2? Write the month&apos;s name, or %3</source>
        <extracomment>%1 and %2: the two days typed numbers can be (&quot;5 January&quot;, &quot;1 May&quot;); %3: the first as 2027-01-05</extracomment>
        <translation>%1 ou %2 ? Écrivez le nom du mois, ou %3</translation>
    </message>
    <message>
        <source>%1 is a %2</source>
        <extracomment>%1: a date without its weekday (&quot;December 31, 2026&quot;); %2: the weekday it falls on (&quot;Thursday&quot;)</extracomment>
        <translation>Le %1 est un %2</translation>
    </message>
    <message>
        <source>Before the start, %1</source>
        <translation>Avant le début, %1</translation>
    </message>
    <message>
        <source>After the end, %1</source>
        <translation>Après la fin, %1</translation>
    </message>
    <message>
        <source>Not a range: type the start, a dash, the end</source>
        <translation>Pas une période : écrivez le début, un tiret, la fin</translation>
    </message>
    <message>
        <source>%1 does not exist on %2; %3</source>
        <translation>%1 n&apos;existe pas le %2 ; %3</translation>
    </message>
</context>
<context>
    <name>Kalendo::UpDown</name>
    <message>
        <source>Next year</source>
        <translation>Année suivante</translation>
    </message>
    <message>
        <source>Previous year</source>
        <translation>Année précédente</translation>
    </message>
</context>
<context>
    <name>Kalendo::frmAbout</name>
    <message>
        <source>Separator</source>
        <translation>Séparateur</translation>
    </message>
    <message>
        <source>Product picture</source>
        <translation>Image du produit</translation>
    </message>
    <message>
        <source>Product title</source>
        <translation>Nom du produit</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Rights notice</source>
        <translation>Mention des droits</translation>
    </message>
    <message>
        <source>Copyright (c) Halvane Software. All rights reserved.</source>
        <translation>Copyright (c) Halvane Software. Tous droits réservés.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;System Info...</source>
        <translation>Informations &amp;système...</translation>
    </message>
    <message>
        <source>System Info</source>
        <translation>Informations système</translation>
    </message>
    <message>
        <source>About Halvane DatePicker</source>
        <translation>À propos de Halvane DatePicker</translation>
    </message>
    <message>
        <source>Version %1.%2.%3</source>
        <translation>Version %1.%2.%3</translation>
    </message>
    <message>
        <source>System Information Is Unavailable At This Time</source>
        <translation>Les informations système ne sont pas disponibles pour le moment</translation>
    </message>
</context>
<context>
    <name>Kalendo::frmDemo</name>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
</context>
<context>
    <name>Kalendo::frmHVCalendar</name>
    <message>
        <source>Year</source>
        <translation>Année</translation>
    </message>
    <message>
        <source>Year spinner</source>
        <translation>Sélecteur d&apos;année</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>Calendrier</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Heures</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>Minutes</translation>
    </message>
    <message>
        <source>AM or PM</source>
        <translation>AM ou PM</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>&amp;Today</source>
        <translation>Au&amp;jourd&apos;hui</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Annulé</translation>
    </message>
    <message>
        <source>Invalid year!  Year must be between 1900 and 2100.</source>
        <translation>Année non valide !  L&apos;année doit être comprise entre 1900 et 2100.</translation>
    </message>
    <message>
        <source>Invalid year!  Year must be between %1 and %2.</source>
        <translation>Année non valide !  L&apos;année doit être comprise entre %1 et %2.</translation>
    </message>
    <message>
        <source>Week numbers</source>
        <translation>Numéros de semaine</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Remarque</translation>
    </message>
    <message>
        <source>No day can be chosen</source>
        <translation>Aucun jour ne peut être choisi</translation>
    </message>
</context>
<context>
    <name>Kalendo::hvDatePicker</name>
    <message>
        <source>Choose a date</source>
        <translation>Choisir une date</translation>
    </message>
    <message>
        <source>Opens a calendar</source>
        <translation>Ouvre un calendrier</translation>
    </message>
    <message>
        <source>Opens a calendar and writes the chosen date into %1</source>
        <translation>Ouvre un calendrier et écrit la date choisie dans %1</translation>
    </message>
</context>
</TS>
