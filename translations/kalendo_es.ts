<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Demo</name>
    <message>
        <source>The demo cannot start.<byte value="xd"/>
<byte value="xd"/>
%1</source>
        <translation>No se puede iniciar la demo.<byte value="xd"/>
<byte value="xd"/>
%1</translation>
    </message>
</context>
<context>
    <name>Kalendo::CalendarPopup</name>
    <message>
        <source>Previous month</source>
        <translation>Mes anterior</translation>
    </message>
</context>
<context>
    <name>Kalendo::Custom</name>
    <message>
        <source>Custom</source>
        <translation>Personalizado</translation>
    </message>
    <message>
        <source>Caption</source>
        <translation>Título</translation>
    </message>
    <message>
        <source>Bound Control</source>
        <translation>Control enlazado</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Formato</translation>
    </message>
    <message>
        <source>0 - Short Date </source>
        <translation>0 - Fecha corta </translation>
    </message>
    <message>
        <source>1 - Med Date </source>
        <translation>1 - Fecha media </translation>
    </message>
    <message>
        <source>2 - Long Date </source>
        <translation>2 - Fecha larga </translation>
    </message>
    <message>
        <source>3 - Custom</source>
        <translation>3 - Personalizado</translation>
    </message>
    <message>
        <source>Return Time</source>
        <translation>Devolver la hora</translation>
    </message>
    <message>
        <source>Time Format</source>
        <translation>Formato de hora</translation>
    </message>
    <message>
        <source>Normal (3:00 PM)</source>
        <translation>12 horas (3:00 PM)</translation>
    </message>
    <message>
        <source>Military (15:00)</source>
        <translation>24 horas (15:00)</translation>
    </message>
    <message>
        <source>ERROR:  %1<byte value="xd"/>
%2</source>
        <translation>ERROR:  %1<byte value="xd"/>
%2</translation>
    </message>
</context>
<context>
    <name>Kalendo::DateDelegate</name>
    <message>
        <source>The table did not take this value; it keeps its own</source>
        <translation>La tabla no aceptó este valor; conserva el suyo</translation>
    </message>
    <message>
        <source>%1: the table keeps its own value</source>
        <translation>%1: la tabla conserva su propio valor</translation>
    </message>
</context>
<context>
    <name>Kalendo::DayRules</name>
    <message>
        <source>Closed on Mondays</source>
        <translation>Cerrado los lunes</translation>
    </message>
    <message>
        <source>Closed on Tuesdays</source>
        <translation>Cerrado los martes</translation>
    </message>
    <message>
        <source>Closed on Wednesdays</source>
        <translation>Cerrado los miércoles</translation>
    </message>
    <message>
        <source>Closed on Thursdays</source>
        <translation>Cerrado los jueves</translation>
    </message>
    <message>
        <source>Closed on Fridays</source>
        <translation>Cerrado los viernes</translation>
    </message>
    <message>
        <source>Closed on Saturdays</source>
        <translation>Cerrado los sábados</translation>
    </message>
    <message>
        <source>Closed on Sundays</source>
        <translation>Cerrado los domingos</translation>
    </message>
</context>
<context>
    <name>Kalendo::DemoDesign</name>
    <message>
        <source>Properties...</source>
        <translation>Propiedades...</translation>
    </message>
    <message>
        <source>The form was not saved.<byte value="xd"/>
%1</source>
        <translation>No se ha guardado el formulario.<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>Kalendo Demo</source>
        <translation>Kalendo Demo</translation>
    </message>
    <message>
        <source>Save the changes to %1?</source>
        <translation>¿Guardar los cambios en %1?</translation>
    </message>
    <message>
        <source>%1 - %2 [design][*]</source>
        <translation>%1 - %2 [diseño][*]</translation>
    </message>
</context>
<context>
    <name>Kalendo::MonthCalendar</name>
    <message>
        <source>marked</source>
        <translation>marcado</translation>
    </message>
    <message>
        <source>today</source>
        <translation>hoy</translation>
    </message>
    <message>
        <source>Week %1</source>
        <translation>Semana %1</translation>
    </message>
    <message>
        <source>range start</source>
        <translation>inicio del intervalo</translation>
    </message>
    <message>
        <source>in range</source>
        <translation>dentro del intervalo</translation>
    </message>
    <message>
        <source>range end</source>
        <translation>fin del intervalo</translation>
    </message>
</context>
<context>
    <name>Kalendo::PickerDesignerPlugin</name>
    <message>
        <source>Date picker: a calendar picture that writes the chosen date into a bound control</source>
        <translation>Selector de fecha: una imagen de calendario que escribe la fecha elegida en un control enlazado</translation>
    </message>
    <message>
        <source>Place it beside a line edit and name that control in ctlItem. At run time a left click opens the calendar dialog and writes the chosen date (and time) into the control&apos;s text. Right-click it and choose Custom Properties... to set it up on its page.</source>
        <translation>Colóquelo junto a un campo de texto y escriba el nombre de ese control en ctlItem. En tiempo de ejecución, un clic izquierdo abre el calendario y escribe la fecha elegida (y la hora) en el texto del control. Haga clic en él con el botón derecho y elija «Propiedades personalizadas...» para configurarlo en su página.</translation>
    </message>
</context>
<context>
    <name>Kalendo::PickerTaskMenu</name>
    <message>
        <source>Change custom properties of &apos;%1&apos;</source>
        <translation>Cambiar las propiedades personalizadas de «%1»</translation>
    </message>
    <message>
        <source>Custom Properties...</source>
        <translation>Propiedades personalizadas...</translation>
    </message>
</context>
<context>
    <name>Kalendo::PropertyPageHost</name>
    <message>
        <source>Property Pages</source>
        <translation>Páginas de propiedades</translation>
    </message>
    <message>
        <source>Property pages</source>
        <translation>Páginas de propiedades</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>Error %1: %2</source>
        <translation>Error %1: %2</translation>
    </message>
</context>
<context>
    <name>Kalendo::RangeBand</name>
    <message>
        <source>1 day</source>
        <translation>1 día</translation>
    </message>
    <message>
        <source>Next month</source>
        <translation>Mes siguiente</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Predefinidos</translation>
    </message>
    <message>
        <source>Not a range</source>
        <translation>No es un intervalo</translation>
    </message>
    <message>
        <source>Outside %1 – %2</source>
        <translation>Fuera de %1 – %2</translation>
    </message>
    <message>
        <source>%1 is closed</source>
        <translation>%1 está cerrado</translation>
    </message>
    <message>
        <source>%1 is closed: %2</source>
        <translation>%1 está cerrado: %2</translation>
    </message>
    <message>
        <source>At least 1 day</source>
        <translation>Al menos 1 día</translation>
    </message>
    <message>
        <source>At most 1 day</source>
        <translation>Como máximo 1 día</translation>
    </message>
    <message>
        <source>Choose the start</source>
        <translation>Elegir el inicio</translation>
    </message>
    <message>
        <source>%1, %2 – choose the end</source>
        <translation>%1 %2 – elegir el fin</translation>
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
        <translation>Elegir el fin</translation>
    </message>
    <message numerus="yes">
        <source>%n days</source>
        <translation>
            <numerusform>%n día</numerusform>
            <numerusform>%n días</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>At least %n days</source>
        <translation>
            <numerusform>Al menos %n día</numerusform>
            <numerusform>Al menos %n días</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>At most %n days</source>
        <translation>
            <numerusform>Como máximo %n día</numerusform>
            <numerusform>Como máximo %n días</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Kalendo::RangePick</name>
    <message>
        <source>Today</source>
        <translation>Hoy</translation>
    </message>
    <message>
        <source>This week</source>
        <translation>Esta semana</translation>
    </message>
    <message>
        <source>Next 7 days</source>
        <translation>Próximos 7 días</translation>
    </message>
    <message>
        <source>This month</source>
        <translation>Este mes</translation>
    </message>
    <message>
        <source>Next month</source>
        <translation>Próximo mes</translation>
    </message>
</context>
<context>
    <name>Kalendo::TypingHelp</name>
    <message>
        <source>Not a date</source>
        <translation>No es una fecha</translation>
    </message>
    <message>
        <source>Before %1</source>
        <translation>Antes del %1</translation>
    </message>
    <message>
        <source>After %1</source>
        <translation>Después del %1</translation>
    </message>
    <message>
        <source>today</source>
        <extracomment>Words for the date of today, as typed into a date box; alternatives separated by |</extracomment>
        <translation>hoy</translation>
    </message>
    <message>
        <source>tomorrow</source>
        <translation>mañana</translation>
    </message>
    <message>
        <source>yesterday</source>
        <translation>ayer</translation>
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
        <translation>Este día no se puede elegir</translation>
    </message>
    <message>
        <source>Not a time</source>
        <translation>No es una hora</translation>
    </message>
    <message>
        <source>day after tomorrow</source>
        <extracomment>Words for the day after tomorrow, as typed into a date box; alternatives separated by |</extracomment>
        <translation>pasado mañana</translation>
    </message>
    <message>
        <source>day before yesterday</source>
        <extracomment>Words for the day before yesterday, as typed into a date box; alternatives separated by |</extracomment>
        <translation>anteayer|antes de ayer</translation>
    </message>
    <message>
        <source>next</source>
        <extracomment>The word before (or after) a weekday&apos;s name that means its next one (&quot;next friday&quot;); alternatives separated by |</extracomment>
        <translation>próximo|próxima</translation>
    </message>
    <message>
        <source>in</source>
        <extracomment>The word before a number of days, weeks, ... from today (&quot;in 2 weeks&quot;); alternatives separated by |</extracomment>
        <translation>en</translation>
    </message>
    <message>
        <source>d</source>
        <extracomment>The letter after +N that means days (&quot;+2d&quot;), as typed</extracomment>
        <translation>d</translation>
    </message>
    <message>
        <source>day|days</source>
        <extracomment>Words for days after a number (&quot;+3 days&quot;, &quot;in 3 days&quot;), singular and plural; alternatives separated by |</extracomment>
        <translation>día|días</translation>
    </message>
    <message>
        <source>week|weeks</source>
        <extracomment>Words for weeks after a number (&quot;in 2 weeks&quot;), singular and plural; alternatives separated by |</extracomment>
        <translation>semana|semanas</translation>
    </message>
    <message>
        <source>month|months</source>
        <extracomment>Words for months after a number (&quot;in 2 months&quot;), singular and plural; alternatives separated by |</extracomment>
        <translation>mes|meses</translation>
    </message>
    <message>
        <source>year|years</source>
        <extracomment>Words for years after a number (&quot;in 2 years&quot;), singular and plural; alternatives separated by |</extracomment>
        <translation>año|años</translation>
    </message>
    <message>
        <source>st|nd|rd|th</source>
        <extracomment>Endings after a day&apos;s number (&quot;31st&quot;, &quot;1er&quot;); alternatives separated by |</extracomment>
        <translation>º|ª</translation>
    </message>
    <message>
        <source>There is no month %1; a year has %2</source>
        <extracomment>%1: a month&apos;s number as typed; %2: how many months the calendar&apos;s year has</extracomment>
        <translation>No existe el mes %1; un año tiene %2</translation>
    </message>
    <message>
        <source>%1 has %2 days</source>
        <extracomment>%1: a month and its year (&quot;Esfand 1404&quot;); %2: its number of days</extracomment>
        <translation>%1 tiene %2 días</translation>
    </message>
    <message>
        <source>Write the year with four digits</source>
        <translation>Escriba el año con cuatro cifras</translation>
    </message>
    <message>
        <source>%1 or %2? Write the month&apos;s name, or %3</source>
        <extracomment>%1 and %2: the two days typed numbers can be (&quot;5 January&quot;, &quot;1 May&quot;); %3: the first as 2027-01-05</extracomment>
        <translation>¿%1 o %2? Escriba el nombre del mes, o %3</translation>
    </message>
    <message>
        <source>%1 is a %2</source>
        <extracomment>%1: a date without its weekday (&quot;December 31, 2026&quot;); %2: the weekday it falls on (&quot;Thursday&quot;)</extracomment>
        <translation>El %1 es %2</translation>
    </message>
    <message>
        <source>Before the start, %1</source>
        <translation>Antes del inicio, %1</translation>
    </message>
    <message>
        <source>After the end, %1</source>
        <translation>Después del final, %1</translation>
    </message>
    <message>
        <source>Not a range: type the start, a dash, the end</source>
        <translation>No es un intervalo: escriba el inicio, un guion, el fin</translation>
    </message>
    <message>
        <source>%1 does not exist on %2; %3</source>
        <translation>%1 no existe el %2; %3</translation>
    </message>
</context>
<context>
    <name>Kalendo::UpDown</name>
    <message>
        <source>Next year</source>
        <translation>Año siguiente</translation>
    </message>
    <message>
        <source>Previous year</source>
        <translation>Año anterior</translation>
    </message>
</context>
<context>
    <name>Kalendo::frmAbout</name>
    <message>
        <source>Separator</source>
        <translation>Separador</translation>
    </message>
    <message>
        <source>Product picture</source>
        <translation>Imagen del producto</translation>
    </message>
    <message>
        <source>Product title</source>
        <translation>Nombre del producto</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versión</translation>
    </message>
    <message>
        <source>Rights notice</source>
        <translation>Aviso de derechos</translation>
    </message>
    <message>
        <source>Copyright (c) Halvane Software. All rights reserved.</source>
        <translation>Copyright (c) Halvane Software. Todos los derechos reservados.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>&amp;System Info...</source>
        <translation>&amp;Información del sistema...</translation>
    </message>
    <message>
        <source>System Info</source>
        <translation>Información del sistema</translation>
    </message>
    <message>
        <source>About Halvane DatePicker</source>
        <translation>Acerca de Halvane DatePicker</translation>
    </message>
    <message>
        <source>Version %1.%2.%3</source>
        <translation>Versión %1.%2.%3</translation>
    </message>
    <message>
        <source>System Information Is Unavailable At This Time</source>
        <translation>La información del sistema no está disponible en este momento</translation>
    </message>
</context>
<context>
    <name>Kalendo::frmDemo</name>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
</context>
<context>
    <name>Kalendo::frmHVCalendar</name>
    <message>
        <source>Year</source>
        <translation>Año</translation>
    </message>
    <message>
        <source>Year spinner</source>
        <translation>Selector de año</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>Calendario</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Horas</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>Minutos</translation>
    </message>
    <message>
        <source>AM or PM</source>
        <translation>AM o PM</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>&amp;Today</source>
        <translation>&amp;Hoy</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Cancelado</translation>
    </message>
    <message>
        <source>Invalid year!  Year must be between 1900 and 2100.</source>
        <translation>¡Año no válido!  El año debe estar entre 1900 y 2100.</translation>
    </message>
    <message>
        <source>Invalid year!  Year must be between %1 and %2.</source>
        <translation>¡Año no válido!  El año debe estar entre %1 y %2.</translation>
    </message>
    <message>
        <source>Week numbers</source>
        <translation>Números de semana</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Nota</translation>
    </message>
    <message>
        <source>No day can be chosen</source>
        <translation>No se puede elegir ningún día</translation>
    </message>
</context>
<context>
    <name>Kalendo::hvDatePicker</name>
    <message>
        <source>Choose a date</source>
        <translation>Elegir una fecha</translation>
    </message>
    <message>
        <source>Opens a calendar</source>
        <translation>Abre un calendario</translation>
    </message>
    <message>
        <source>Opens a calendar and writes the chosen date into %1</source>
        <translation>Abre un calendario y escribe la fecha elegida en %1</translation>
    </message>
</context>
</TS>
