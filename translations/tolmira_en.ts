<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>Board</name>
    <message>
        <source>Доска</source>
        <translation>Board</translation>
    </message>
    <message>
        <source>Стрелки ведут курсор по тёмным полям, Enter или пробел — щелчок по полю под курсором</source>
        <translation>The arrow keys move the cursor over the dark squares; Enter or Space clicks the square under the cursor</translation>
    </message>
    <message>
        <source>светлое поле</source>
        <translation>light square</translation>
    </message>
    <message>
        <source>белая шашка</source>
        <translation>white man</translation>
    </message>
    <message>
        <source>чёрная шашка</source>
        <translation>black man</translation>
    </message>
    <message>
        <source>белая дамка</source>
        <translation>white king</translation>
    </message>
    <message>
        <source>чёрная дамка</source>
        <translation>black king</translation>
    </message>
    <message>
        <source>пусто</source>
        <translation>empty</translation>
    </message>
    <message>
        <source>выбрана</source>
        <translation>selected</translation>
    </message>
    <message>
        <source>может бить</source>
        <translation>can capture</translation>
    </message>
    <message>
        <source>может ходить</source>
        <translation>can move</translation>
    </message>
    <message>
        <source>сюда можно пойти</source>
        <translation>a move can end here</translation>
    </message>
    <message>
        <source>сюда можно бить</source>
        <translation>a capture can land here</translation>
    </message>
    <message>
        <source>подсказка: ход сюда</source>
        <translation>hint: move here</translation>
    </message>
    <message>
        <source>подсказка: ходить этой фигурой</source>
        <translation>hint: move this piece</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Русские шашки: партия на доске 8×8 против компьютера или вдвоём.</source>
        <translation>Russian draughts: a game on an 8×8 board against the computer or for two.</translation>
    </message>
    <message>
        <source>ФАЙЛ</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>[ФАЙЛ]</source>
        <translation>[FILE]</translation>
    </message>
    <message>
        <source>Можно открыть только один файл партии.</source>
        <translation>Only one game file can be opened.</translation>
    </message>
    <message>
        <source>Подробнее: %1 --help</source>
        <translation>More: %1 --help</translation>
    </message>
    <message>
        <source>Параметры Qt (описаны в документации Qt):</source>
        <translation>Qt options (described in Qt&apos;s documentation):</translation>
    </message>
    <message>
        <source>значение</source>
        <translation>value</translation>
    </message>
    <message>
        <source>Язык окна: ru (по умолчанию) или en.</source>
        <translation>Language of the window: ru (the default) or en.</translation>
    </message>
    <message>
        <source>язык</source>
        <translation>language</translation>
    </message>
    <message>
        <source>Сохранённая партия (.gam или .pdn), которую открыть при запуске.</source>
        <translation>A saved game (.gam or .pdn) to open at start-up.</translation>
    </message>
    <message>
        <source>Неизвестный язык «%1»: можно ru или en.</source>
        <translation>Unknown language &apos;%1&apos;: use ru or en.</translation>
    </message>
</context>
<context>
    <name>GameFileDialog</name>
    <message>
        <source>Партия PDN (*.pdn)</source>
        <translation>PDN game (*.pdn)</translation>
    </message>
    <message>
        <source>Все партии (*.gam *.pdn)</source>
        <translation>All games (*.gam *.pdn)</translation>
    </message>
    <message>
        <source>Сохранить игру</source>
        <translation>Save game</translation>
    </message>
    <message>
        <source>Загрузить игру</source>
        <translation>Load game</translation>
    </message>
    <message>
        <source>Игровая партия (*.GAM *.gam)</source>
        <translation>Saved game (*.GAM *.gam)</translation>
    </message>
    <message>
        <source>Все файлы (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Папка</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>Игровая партия</source>
        <translation>Saved game</translation>
    </message>
    <message>
        <source>Партия PDN</source>
        <translation>PDN game</translation>
    </message>
    <message>
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Сохранить в сборник</source>
        <translation>Save to collection</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>tolmira::app::AboutWindow</name>
    <message>
        <source>О Программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Толмира: русские шашки, 2024</source>
        <translation>Tolmira: Russian draughts, 2024</translation>
    </message>
    <message>
        <source>Version </source>
        <translation>Version </translation>
    </message>
</context>
<context>
    <name>tolmira::app::AnalysisPanel</name>
    <message>
        <source>Анализ</source>
        <translation>Analysis</translation>
    </message>
    <message>
        <source>Ходить некуда</source>
        <translation>No move</translation>
    </message>
    <message>
        <source>Глубина %1, %2 млн/с</source>
        <translation>Depth %1, %2 M/s</translation>
    </message>
    <message>
        <source>+выигрыш</source>
        <translation>+win</translation>
    </message>
    <message>
        <source>-выигрыш</source>
        <translation>-win</translation>
    </message>
</context>
<context>
    <name>tolmira::app::ExplorerPanel</name>
    <message>
        <source>Из этой позиции</source>
        <translation>From this position</translation>
    </message>
    <message>
        <source>Ход</source>
        <translation>Move</translation>
    </message>
    <message>
        <source>Партий</source>
        <translation>Games</translation>
    </message>
    <message>
        <source>Ничьи</source>
        <translation>Draws</translation>
    </message>
    <message>
        <source>Ходы из этой позиции</source>
        <translation>Moves from this position</translation>
    </message>
    <message>
        <source>Партии с этим ходом</source>
        <translation>Games with this move</translation>
    </message>
    <message>
        <source>Партий: %1</source>
        <translation>Games: %1</translation>
    </message>
    <message>
        <source>Из этой позиции в сборнике не играли.</source>
        <translation>No game of the collection was played on from this position.</translation>
    </message>
    <message>
        <source>Партия %1</source>
        <translation>Game %1</translation>
    </message>
    <message>
        <source>и ещё %1</source>
        <translation>and %1 more</translation>
    </message>
    <message>
        <source>Белые выиграли</source>
        <translation>White won</translation>
    </message>
    <message>
        <source>Чёрные выиграли</source>
        <translation>Black won</translation>
    </message>
</context>
<context>
    <name>tolmira::app::HelpWindow</name>
    <message>
        <source>&lt;h3&gt;Правила&lt;/h3&gt;&lt;p&gt;&lt;b&gt;Толмира&lt;/b&gt; (правила игры): простая ходит на одно поле вперёд по диагонали и бьёт вперёд и назад; бить не обязательно. Дамка ходит на любое расстояние и после взятия встаёт сразу за побитой шашкой. Побитые шашки снимаются сразу. Кому нечем ходить, тот проиграл.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Русские шашки&lt;/b&gt; (официальные правила): бить обязательно, и взятие доводится до конца. Дамка встаёт на любое свободное поле за побитой шашкой. Побитые шашки снимаются после хода. Бывают ничьи: троекратное повторение позиции, 15 ходов одними дамками и другие.&lt;/p&gt;&lt;p&gt;Правила выбираются внизу окна и действуют со следующей новой игры или загрузки.&lt;/p&gt;</source>
        <translation>&lt;h3&gt;Rules&lt;/h3&gt;&lt;p&gt;&lt;b&gt;Tolmira&lt;/b&gt; (the game&apos;s own rules): a man moves one square diagonally forward and captures forward and backward; capturing is not compulsory. A king moves any distance and after a capture lands right behind the captured piece. Captured pieces leave the board at once. A side that has no move has lost.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Russian draughts&lt;/b&gt; (the official rules): capturing is compulsory and a capture sequence must be completed. A king lands on any free square beyond the captured piece. Captured pieces leave the board when the move ends. Games can be drawn: the third repetition of a position, 15 moves with kings only, and others.&lt;/p&gt;&lt;p&gt;The rules are chosen at the bottom of the window and apply from the next new game or load.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;h3&gt;Запись ходов&lt;/h3&gt;&lt;p&gt;По правилам игры поля называются по надписям доски: буква ряда и номер столбца (F3-E4). По официальным правилам — как в PDN: буква a–h и номер 1–8 (c3-d4).&lt;/p&gt;&lt;h3&gt;Инструменты&lt;/h3&gt;&lt;p&gt;Расстановка, анализ, разбор партии и поворот доски — в меню окна (правая кнопка мыши).&lt;/p&gt;</source>
        <translation>&lt;h3&gt;Notation&lt;/h3&gt;&lt;p&gt;Under the game&apos;s own rules squares are named by the board&apos;s labels: the row letter and the column number (F3-E4). Under the official rules as in PDN: a letter a–h and a number 1–8 (c3-d4).&lt;/p&gt;&lt;h3&gt;Tools&lt;/h3&gt;&lt;p&gt;Position setup, analysis, game review and turning the board are in the window&apos;s menu (right mouse button).&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>&lt;h3&gt;Клавиши&lt;/h3&gt;&lt;p&gt;Alt+1 или Ctrl+N — новая игра; Alt+2 или Ctrl+O — загрузить; Alt+3 или Ctrl+S — сохранить; Alt+0 или Ctrl+Q — выход; Alt+9 — продолжить; Esc — прервать игру компьютера с компьютером.&lt;/p&gt;&lt;p&gt;Ctrl+Z — ход назад; Ctrl+Y или Ctrl+Shift+Z — ход вперёд; стрелки, Home и End в списке ходов — к ходу.&lt;/p&gt;&lt;p&gt;Стрелки на доске двигают рамку, Enter или пробел берут и ставят шашку.&lt;/p&gt;&lt;p&gt;Ctrl+Shift+N — новая партия чёрными; Ctrl+E — расстановка (1–5 выбирают фигуру, Delete очищает поле); F2 — анализ; F3 — ходы из этой позиции в сборнике; Ctrl+R — разбор партии; Ctrl+L — последняя партия; Ctrl+Shift+S — сохранить в сборник; F — перевернуть доску; F1 — эта справка.&lt;/p&gt;</source>
        <translation>&lt;h3&gt;Keys&lt;/h3&gt;&lt;p&gt;Alt+1 or Ctrl+N: new game; Alt+2 or Ctrl+O: load; Alt+3 or Ctrl+S: save; Alt+0 or Ctrl+Q: exit; Alt+9: continue; Esc: stop a game between two computer sides.&lt;/p&gt;&lt;p&gt;Ctrl+Z: move back; Ctrl+Y or Ctrl+Shift+Z: move forward; arrows, Home and End in the move list: go to a move.&lt;/p&gt;&lt;p&gt;Arrows on the board move the frame; Enter or Space picks up and puts down a piece.&lt;/p&gt;&lt;p&gt;Ctrl+Shift+N: new game as Black; Ctrl+E: set up a position (1–5 choose the piece, Delete empties the square); F2: analysis; F3: the moves played from this position in the collection; Ctrl+R: game review; Ctrl+L: last game; Ctrl+Shift+S: save to collection; F: turn the board; F1: this help.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>tolmira::app::MainWindow</name>
    <message>
        <source>Ход назад</source>
        <translation>Take back</translation>
    </message>
    <message>
        <source>Ход назад (Ctrl+Z)</source>
        <translation>Take back (Ctrl+Z)</translation>
    </message>
    <message>
        <source>Ход вперёд</source>
        <translation>Replay</translation>
    </message>
    <message>
        <source>Ход вперёд (Ctrl+Y, Ctrl+Shift+Z)</source>
        <translation>Replay (Ctrl+Y, Ctrl+Shift+Z)</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Закрыть программу</source>
        <translation>Close the program</translation>
    </message>
    <message>
        <source>Новая игра</source>
        <translation>New game</translation>
    </message>
    <message>
        <source>Начать новую партию</source>
        <translation>Start a new game</translation>
    </message>
    <message>
        <source>Загрузить</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>Загрузить партию из файла</source>
        <translation>Load a game from a file</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Сохранить партию в файл</source>
        <translation>Save the game to a file</translation>
    </message>
    <message>
        <source>Продолжить</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>Продолжить прерванную игру</source>
        <translation>Continue the interrupted game</translation>
    </message>
    <message>
        <source>Подсказка</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>Показывать на доске ход, который выбрал бы компьютер</source>
        <translation>Show on the board the move the computer would choose</translation>
    </message>
    <message>
        <source>Щелчок меняет человека на компьютер и обратно</source>
        <translation>A click switches between a person and the computer</translation>
    </message>
    <message>
        <source>Фигура стороны, которая ходит</source>
        <translation>The piece of the side to move</translation>
    </message>
    <message>
        <source>Игрок 1: человек</source>
        <translation>Player 1: person</translation>
    </message>
    <message>
        <source>Игрок 2: человек</source>
        <translation>Player 2: person</translation>
    </message>
    <message>
        <source>Игрок 1: компьютер</source>
        <translation>Player 1: computer</translation>
    </message>
    <message>
        <source>Игрок 2: компьютер</source>
        <translation>Player 2: computer</translation>
    </message>
    <message>
        <source>Победили белые</source>
        <translation>White won</translation>
    </message>
    <message>
        <source>Победили чёрные</source>
        <translation>Black won</translation>
    </message>
    <message>
        <source>Подтверждение</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>Прервать партию?</source>
        <translation>Interrupt the game?</translation>
    </message>
    <message>
        <source>Ходят</source>
        <translation>To move</translation>
    </message>
    <message>
        <source>&amp;9 Продолжить</source>
        <translation>&amp;9 Continue</translation>
    </message>
    <message>
        <source>&amp;0 Выход</source>
        <translation>&amp;0 Exit</translation>
    </message>
    <message>
        <source>&amp;1 Новая игра</source>
        <translation>&amp;1 New game</translation>
    </message>
    <message>
        <source>&amp;2 Загрузить</source>
        <translation>&amp;2 Load</translation>
    </message>
    <message>
        <source>&amp;3 Сохранить</source>
        <translation>&amp;3 Save</translation>
    </message>
    <message>
        <source>Файл «%1» не удалось прочитать как картинку.</source>
        <translation>The file “%1” could not be read as a picture.</translation>
    </message>
    <message>
        <source>Предупреждение</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot; уже существует!
Перезаписать?</source>
        <translation>The file &quot;%1&quot; already exists!
Overwrite it?</translation>
    </message>
    <message>
        <source>Сила компьютера</source>
        <translation>Computer strength</translation>
    </message>
    <message>
        <source>Насколько сильно играет компьютер, со следующего хода</source>
        <translation>How strongly the computer plays, from its next move on</translation>
    </message>
    <message>
        <source>Сила:</source>
        <translation>Strength:</translation>
    </message>
    <message>
        <source>Правила:</source>
        <translation>Rules:</translation>
    </message>
    <message>
        <source>Толмира</source>
        <translation>Tolmira</translation>
    </message>
    <message>
        <source>Русские шашки</source>
        <translation>Russian draughts</translation>
    </message>
    <message>
        <source>Правила действуют со следующей новой игры или загрузки</source>
        <translation>The rules apply from the next new game or load</translation>
    </message>
    <message>
        <source>Ничья</source>
        <translation>Draw</translation>
    </message>
    <message>
        <source>Правила игры</source>
        <translation>Rules of play</translation>
    </message>
    <message>
        <source>Русские шашки</source>
        <comment>the rules in play, status bar</comment>
        <translation>Russian rules</translation>
    </message>
    <message>
        <source>Перевернуть доску</source>
        <translation>Turn the board</translation>
    </message>
    <message>
        <source>Поворачивать доску стороной человека вниз</source>
        <translation>Turn the board to show the person&apos;s side at the bottom</translation>
    </message>
    <message>
        <source>Единственный ход — сам</source>
        <translation>Play an only move by itself</translation>
    </message>
    <message>
        <source>Показывать последний ход</source>
        <translation>Show the last move</translation>
    </message>
    <message>
        <source>Звук</source>
        <translation>Sound</translation>
    </message>
    <message>
        <source>Новая партия чёрными</source>
        <translation>New game as Black</translation>
    </message>
    <message>
        <source>Расстановка</source>
        <translation>Set up position</translation>
    </message>
    <message>
        <source>Анализ</source>
        <translation>Analysis</translation>
    </message>
    <message>
        <source>Разбор партии</source>
        <translation>Review the game</translation>
    </message>
    <message>
        <source>Последняя партия</source>
        <translation>Last game</translation>
    </message>
    <message>
        <source>Разбор партии…</source>
        <translation>Reviewing the game…</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Анализу не хватает места в окне, он выключен.</source>
        <translation>The analysis has no room in the window and is turned off.</translation>
    </message>
    <message>
        <source>Графику разбора не хватает места в окне; слабые ходы отмечены в списке.</source>
        <translation>The review graph has no room in the window; the move list marks the weak moves.</translation>
    </message>
    <message>
        <source>Расстановке не хватает места в окне.</source>
        <translation>The position editor has no room in the window.</translation>
    </message>
    <message>
        <source>Компьютер</source>
        <comment>a side in a saved game</comment>
        <translation>Computer</translation>
    </message>
    <message>
        <source>Игрок %1</source>
        <comment>a side in a saved game</comment>
        <translation>Player %1</translation>
    </message>
    <message>
        <source>Лучше: %1 (%2)</source>
        <translation>Better: %1 (%2)</translation>
    </message>
    <message>
        <source>Сохранить в сборник…</source>
        <translation>Save to collection…</translation>
    </message>
    <message>
        <source>Мои партии</source>
        <translation>My games</translation>
    </message>
    <message>
        <source>Компьютер (%1)</source>
        <comment>a side in the player&apos;s archive, with its level</comment>
        <translation>Computer (%1)</translation>
    </message>
    <message>
        <source>Нет открытого сборника</source>
        <translation>No collection open</translation>
    </message>
    <message>
        <source>Индексирование…</source>
        <translation>Indexing…</translation>
    </message>
    <message>
        <source>Сборник не читается.</source>
        <translation>The collection cannot be read.</translation>
    </message>
    <message>
        <source>Позиция посреди взятия.</source>
        <translation>The position is in the middle of a capture.</translation>
    </message>
    <message>
        <source>Партия %1</source>
        <translation>Game %1</translation>
    </message>
    <message>
        <source>Панели «Из этой позиции» не хватает места в окне, она закрыта.</source>
        <translation>The “From this position” panel has no room in the window; it is closed.</translation>
    </message>
    <message>
        <source>Из этой позиции</source>
        <translation>From this position</translation>
    </message>
    <message>
        <source>Сборник</source>
        <translation>Collection</translation>
    </message>
    <message>
        <source>В партии нет ни одного хода; в сборник она не записана.</source>
        <translation>The game has no moves; it is not saved to the collection.</translation>
    </message>
    <message>
        <source>Партию можно добавить в сборник как новую.</source>
        <translation>The game can still be added to a collection as a new one.</translation>
    </message>
    <message>
        <source>Сохранить в сборник</source>
        <translation>Save to collection</translation>
    </message>
    <message>
        <source>Партия открыта из сборника «%1» (партия %2). Заменить её там или добавить как новую?</source>
        <translation>This game was opened from the collection “%1” (game %2). Replace it there, or add it as a new game?</translation>
    </message>
    <message>
        <source>Заменить</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>Добавить как новую…</source>
        <translation>Add as new…</translation>
    </message>
    <message>
        <source>3 мин + 2 с</source>
        <translation>3 min + 2 s</translation>
    </message>
    <message>
        <source>5 мин</source>
        <translation>5 min</translation>
    </message>
    <message>
        <source>10 мин + 5 с</source>
        <translation>10 min + 5 s</translation>
    </message>
    <message>
        <source>15 мин + 10 с</source>
        <translation>15 min + 10 s</translation>
    </message>
    <message>
        <source>30 мин</source>
        <translation>30 min</translation>
    </message>
    <message>
        <source>Время:</source>
        <translation>Time:</translation>
    </message>
    <message>
        <source>Без часов</source>
        <translation>No clock</translation>
    </message>
    <message>
        <source>Своё…</source>
        <translation>Custom…</translation>
    </message>
    <message>
        <source>Часы действуют со следующей новой игры</source>
        <translation>The clock applies from the next new game</translation>
    </message>
    <message>
        <source>Время истекло</source>
        <translation>Time is up</translation>
    </message>
</context>
<context>
    <name>tolmira::app::MoveListPanel</name>
    <message>
        <source>Ходы</source>
        <translation>Moves</translation>
    </message>
    <message>
        <source>Вернуться к игре</source>
        <translation>Back to the game</translation>
    </message>
    <message>
        <source>Копировать партию в формате PDN</source>
        <translation>Copy the game as PDN</translation>
    </message>
    <message>
        <source>Просмотр: после %1</source>
        <translation>Viewing: after %1</translation>
    </message>
    <message>
        <source>Просмотр: начало партии</source>
        <translation>Viewing: the start</translation>
    </message>
    <message>
        <source>Оценки ходов</source>
        <translation>Move evaluations</translation>
    </message>
</context>
<context>
    <name>tolmira::app::PositionEditor</name>
    <message>
        <source>Расстановка</source>
        <translation>Set up position</translation>
    </message>
    <message>
        <source>Белая шашка</source>
        <translation>White man</translation>
    </message>
    <message>
        <source>Белая дамка</source>
        <translation>White king</translation>
    </message>
    <message>
        <source>Чёрная шашка</source>
        <translation>Black man</translation>
    </message>
    <message>
        <source>Чёрная дамка</source>
        <translation>Black king</translation>
    </message>
    <message>
        <source>Пустое поле</source>
        <translation>Empty square</translation>
    </message>
    <message>
        <source>Ходят белые</source>
        <translation>White to move</translation>
    </message>
    <message>
        <source>Ходят чёрные</source>
        <translation>Black to move</translation>
    </message>
    <message>
        <source>Чей ход</source>
        <translation>Side to move</translation>
    </message>
    <message>
        <source>Начальная</source>
        <translation>Start position</translation>
    </message>
    <message>
        <source>Очистить</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Вставить позицию</source>
        <translation>Paste position</translation>
    </message>
    <message>
        <source>Копировать позицию</source>
        <translation>Copy position</translation>
    </message>
    <message>
        <source>Играть</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Это не позиция: %1.</source>
        <translation>This is not a position: %1.</translation>
    </message>
</context>
<context>
    <name>tolmira::app::ReviewGraph</name>
    <message>
        <source>График оценки</source>
        <translation>Evaluation graph</translation>
    </message>
    <message>
        <source>Оценка после каждого хода; щелчок показывает позицию</source>
        <translation>The evaluation after each move; a click shows the position</translation>
    </message>
</context>
<context>
    <name>tolmira::app::VictoryWindow</name>
    <message>
        <source>Сообщение</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Победили</source>
        <translation>Winner</translation>
    </message>
    <message>
        <source>Ничья</source>
        <translation>Draw</translation>
    </message>
</context>
<context>
    <name>tolmira::texts</name>
    <message>
        <source>Счёт %1:%2</source>
        <translation>Score %1:%2</translation>
    </message>
    <message>
        <source>Ходит Игрок %1</source>
        <translation>Player %1 to move</translation>
    </message>
    <message>
        <source>файл слишком короткий (%1 байт вместо 133)</source>
        <translation>the file is too short (%1 bytes instead of 133)</translation>
    </message>
    <message>
        <source>на клетке %1 неизвестный код фигуры %2</source>
        <translation>unknown piece code %2 on square %1</translation>
    </message>
    <message>
        <source>фигура на белой клетке %1</source>
        <translation>a piece on the light square %1</translation>
    </message>
    <message>
        <source>файл или папка не найдены</source>
        <translation>no such file or folder</translation>
    </message>
    <message>
        <source>нет доступа</source>
        <translation>access denied</translation>
    </message>
    <message>
        <source>это папка, а не файл</source>
        <translation>this is a folder, not a file</translation>
    </message>
    <message>
        <source>на диске нет места</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>диск доступен только для чтения</source>
        <translation>the disk is read-only</translation>
    </message>
    <message>
        <source>слишком длинное имя</source>
        <translation>the name is too long</translation>
    </message>
    <message>
        <source>это не файл с игрой</source>
        <translation>this is not a game file</translation>
    </message>
    <message>
        <source>файл не отдаёт данные сразу</source>
        <translation>the file does not give its data at once</translation>
    </message>
    <message>
        <source>это канал, а не файл с игрой</source>
        <translation>this is a pipe, not a game file</translation>
    </message>
    <message>
        <source>это устройство, а не файл с игрой</source>
        <translation>this is a device, not a game file</translation>
    </message>
    <message>
        <source>это не обычный файл</source>
        <translation>this is not a regular file</translation>
    </message>
    <message>
        <source>Не удалось загрузить игру из файла «%1»: %2.</source>
        <translation>Could not load a game from the file “%1”: %2.</translation>
    </message>
    <message>
        <source>Не удалось открыть файл «%1»: %2.</source>
        <translation>Could not open the file “%1”: %2.</translation>
    </message>
    <message>
        <source>Не удалось прочитать файл «%1»: %2.</source>
        <translation>Could not read the file “%1”: %2.</translation>
    </message>
    <message>
        <source>Не удалось сохранить игру в файл «%1»: %2.</source>
        <translation>Could not save the game to the file “%1”: %2.</translation>
    </message>
    <message>
        <source>файл слишком короткий (%1 байта вместо 133)</source>
        <translation>the file is too short (%1 bytes instead of 133)</translation>
    </message>
    <message>
        <source>за краем доски, в байте %1 файла, неизвестный код фигуры %2</source>
        <translation>an unknown piece code %2 past the board&apos;s edge, in byte %1 of the file</translation>
    </message>
    <message>
        <source>фигура за краем доски, в байте %1 файла</source>
        <translation>a piece past the board&apos;s edge, in byte %1 of the file</translation>
    </message>
    <message>
        <source>у первого игрока %1 фигур, а больше 12 не бывает</source>
        <translation>the first player has %1 pieces, and there can be no more than 12</translation>
    </message>
    <message>
        <source>у первого игрока %1 фигура, а больше 12 не бывает</source>
        <translation>the first player has %1 pieces, and there can be no more than 12</translation>
    </message>
    <message>
        <source>у первого игрока %1 фигуры, а больше 12 не бывает</source>
        <translation>the first player has %1 pieces, and there can be no more than 12</translation>
    </message>
    <message>
        <source>у второго игрока %1 фигур, а больше 12 не бывает</source>
        <translation>the second player has %1 pieces, and there can be no more than 12</translation>
    </message>
    <message>
        <source>у второго игрока %1 фигура, а больше 12 не бывает</source>
        <translation>the second player has %1 pieces, and there can be no more than 12</translation>
    </message>
    <message>
        <source>у второго игрока %1 фигуры, а больше 12 не бывает</source>
        <translation>the second player has %1 pieces, and there can be no more than 12</translation>
    </message>
    <message>
        <source>%1: %2, а может быть только от %3 до %4</source>
        <translation>%1 is %2, but can only be %3 to %4</translation>
    </message>
    <message>
        <source>столбец клетки под указателем мыши</source>
        <translation>the column of the square under the mouse pointer</translation>
    </message>
    <message>
        <source>ряд клетки под указателем мыши</source>
        <translation>the row of the square under the mouse pointer</translation>
    </message>
    <message>
        <source>номер игрока, который ходит</source>
        <translation>the number of the player to move</translation>
    </message>
    <message>
        <source>признак начатого взятия</source>
        <translation>the sign of a capture begun</translation>
    </message>
    <message>
        <source>счёт первого игрока</source>
        <translation>the first player&apos;s score</translation>
    </message>
    <message>
        <source>счёт второго игрока</source>
        <translation>the second player&apos;s score</translation>
    </message>
    <message>
        <source>состояние выбора шашки</source>
        <translation>the state of choosing a piece</translation>
    </message>
    <message>
        <source>столбец выбранной шашки</source>
        <translation>the column of the chosen piece</translation>
    </message>
    <message>
        <source>ряд выбранной шашки</source>
        <translation>the row of the chosen piece</translation>
    </message>
    <message>
        <source>столбец клетки, куда идёт шашка</source>
        <translation>the column of the square the piece goes to</translation>
    </message>
    <message>
        <source>ряд клетки, куда идёт шашка</source>
        <translation>the row of the square the piece goes to</translation>
    </message>
    <message>
        <source>кто играет за первого игрока</source>
        <translation>who plays for the first player</translation>
    </message>
    <message>
        <source>кто играет за второго игрока</source>
        <translation>who plays for the second player</translation>
    </message>
    <message>
        <source>Новичок</source>
        <translation>Beginner</translation>
    </message>
    <message>
        <source>Любитель</source>
        <translation>Amateur</translation>
    </message>
    <message>
        <source>Мастер</source>
        <translation>Master</translation>
    </message>
    <message>
        <source>Файл «%1» больше 1 МБ и не читается как партия PDN.</source>
        <translation>The file “%1” is larger than 1 MB and is not read as a PDN game.</translation>
    </message>
    <message>
        <source>В файле «%1» не закрыт комментарий, начатый в строке %2.</source>
        <translation>A comment begun on line %2 of the file “%1” is not closed.</translation>
    </message>
    <message>
        <source>Файл «%1» больше 1 ГБ и не читается как сборник партий PDN.</source>
        <translation>The file “%1” is larger than 1 GB and is not read as a PDN collection.</translation>
    </message>
    <message>
        <source>Файл «%1» изменился, пока читался; откройте его снова.</source>
        <translation>The file “%1” changed while it was read; open it again.</translation>
    </message>
    <message>
        <source>Файл «%1» изменился после того, как были найдены его партии; откройте его снова.</source>
        <translation>The file “%1” changed after its games were found; open it again.</translation>
    </message>
    <message>
        <source>В файле «%1» нет партии %2: партий в нём %3.</source>
        <translation>The file “%1” holds no game %2: it holds %3.</translation>
    </message>
    <message>
        <source>Партия %2 в файле «%1» больше 1 МБ и не читается.</source>
        <translation>Game %2 of the file “%1” is larger than 1 MB and is not read.</translation>
    </message>
    <message>
        <source>не закрыт комментарий</source>
        <translation>a comment is not closed</translation>
    </message>
    <message>
        <source>не закрыт вариант</source>
        <translation>a variation is not closed</translation>
    </message>
    <message>
        <source>В файле «%1» не закрыт вариант, начатый в строке %2.</source>
        <translation>A variation begun on line %2 of the file “%1” is not closed.</translation>
    </message>
    <message>
        <source>В файле «%1» нет партии PDN.</source>
        <translation>The file “%1” holds no PDN game.</translation>
    </message>
    <message>
        <source>Позиция FEN «%2» в строке %3 файла «%1» не читается.</source>
        <translation>The FEN position “%2” on line %3 of the file “%1” cannot be read.</translation>
    </message>
    <message>
        <source>Позиция FEN «%2» в строке %3 файла «%1» не задана.</source>
        <translation>The FEN position “%2” on line %3 of the file “%1” gives no position.</translation>
    </message>
    <message>
        <source>Тег Rules в строке %3 файла «%1» называет неизвестные правила «%2».</source>
        <translation>The Rules tag on line %3 of the file “%1” names unknown rules “%2”.</translation>
    </message>
    <message>
        <source>Файл «%1» не открывается: %2.</source>
        <translation>The file “%1” cannot be opened: %2.</translation>
    </message>
    <message>
        <source>Файл «%1» не открывается.</source>
        <translation>The file “%1” cannot be opened.</translation>
    </message>
    <message>
        <source>«%1» — не обычный файл и не читается как партия PDN.</source>
        <translation>“%1” is not a regular file and is not read as a PDN game.</translation>
    </message>
    <message>
        <source>Не удалось сохранить партию в файл «%1»: %2.</source>
        <translation>Could not save the game to the file “%1”: %2.</translation>
    </message>
    <message>
        <source>Ход %2 «%3» в строке %5 файла «%1» %4</source>
        <translation>The move %2 “%3” on line %5 of the file “%1” %4</translation>
    </message>
    <message>
        <source>не читается.</source>
        <translation>cannot be read.</translation>
    </message>
    <message>
        <source>не разрешён правилами.</source>
        <translation>is not allowed by the rules.</translation>
    </message>
    <message>
        <source>неоднозначен: правила разрешают несколько взятий между этими полями.</source>
        <translation>is ambiguous: the rules allow more than one capture between these squares.</translation>
    </message>
    <message>
        <source>неоднозначен: так записывается больше одного хода.</source>
        <translation>is ambiguous: more than one move is written so.</translation>
    </message>
    <message>
        <source>Гроссмейстер</source>
        <translation>Grandmaster</translation>
    </message>
    <message>
        <source>Бить обязательно</source>
        <translation>You must capture</translation>
    </message>
    <message>
        <source>Позиция повторилась в третий раз при том же ходе.</source>
        <translation>The same position came up for the third time with the same side to move.</translation>
    </message>
    <message>
        <source>15 ходов подряд обе стороны ходили только дамками, без взятий.</source>
        <translation>For 15 moves in a row both sides moved only kings, without a capture.</translation>
    </message>
    <message>
        <source>Три дамки не поймали одинокую дамку за 15 ходов.</source>
        <translation>Three kings did not catch the lone king within 15 moves.</translation>
    </message>
    <message>
        <source>Соотношение сил не менялось 30 ходов.</source>
        <translation>The balance of force did not change for 30 moves.</translation>
    </message>
    <message>
        <source>Соотношение сил не менялось 60 ходов.</source>
        <translation>The balance of force did not change for 60 moves.</translation>
    </message>
    <message>
        <source>У белых больше 12 фигур.</source>
        <translation>White has more than 12 pieces.</translation>
    </message>
    <message>
        <source>У чёрных больше 12 фигур.</source>
        <translation>Black has more than 12 pieces.</translation>
    </message>
    <message>
        <source>Белая шашка стоит на последнем ряду, где она уже была бы дамкой.</source>
        <translation>A white man stands on the last row, where it would already be a king.</translation>
    </message>
    <message>
        <source>Чёрная шашка стоит на последнем ряду, где она уже была бы дамкой.</source>
        <translation>A black man stands on the last row, where it would already be a king.</translation>
    </message>
    <message>
        <source>На доске нет белых фигур.</source>
        <translation>White has no pieces on the board.</translation>
    </message>
    <message>
        <source>На доске нет чёрных фигур.</source>
        <translation>Black has no pieces on the board.</translation>
    </message>
    <message>
        <source>Стороне, которая ходит, некуда ходить.</source>
        <translation>The side to move has no move.</translation>
    </message>
    <message>
        <source>в тексте «%1» не три части через двоеточие (кто ходит, фигуры белых W, фигуры чёрных B)</source>
        <translation>the text “%1” is not three parts between colons (side to move, W pieces, B pieces)</translation>
    </message>
    <message>
        <source>кто ходит, сказано «%1», а нужно W (белые) или B (чёрные)</source>
        <translation>the side to move is given as “%1”, but it must be W (White) or B (Black)</translation>
    </message>
    <message>
        <source>часть с фигурами «%1» не начинается с W (белые) или B (чёрные)</source>
        <translation>the pieces part “%1” does not start with W (White) or B (Black)</translation>
    </message>
    <message>
        <source>фигуры белых указаны дважды</source>
        <translation>the pieces of White are given twice</translation>
    </message>
    <message>
        <source>фигуры чёрных указаны дважды</source>
        <translation>the pieces of Black are given twice</translation>
    </message>
    <message>
        <source>у белых больше 12 фигур (указано %1)</source>
        <translation>White has more than 12 pieces (%1 given)</translation>
    </message>
    <message>
        <source>у чёрных больше 12 фигур (указано %1)</source>
        <translation>Black has more than 12 pieces (%1 given)</translation>
    </message>
    <message>
        <source>«%1» — не фигура: нужна клетка от a1 до h8, у дамки с K впереди</source>
        <translation>“%1” is not a piece: it must be a square a1 to h8, with K before a king&apos;s</translation>
    </message>
    <message>
        <source>«%1» — белая клетка, а фигуры стоят только на чёрных</source>
        <translation>“%1” is a light square; pieces stand on dark squares only</translation>
    </message>
    <message>
        <source>клетка «%1» указана дважды</source>
        <translation>square “%1” is given twice</translation>
    </message>
    <message>
        <source>на «%1» белая шашка, а на этом ряду белые шашки становятся дамками; дамка там пишется «%2»</source>
        <translation>“%1” holds a White man on the row where White men are crowned; a king there is written “%2”</translation>
    </message>
    <message>
        <source>на «%1» чёрная шашка, а на этом ряду чёрные шашки становятся дамками; дамка там пишется «%2»</source>
        <translation>“%1” holds a Black man on the row where Black men are crowned; a king there is written “%2”</translation>
    </message>
    <message>
        <source>номер клетки не от 1 до 32</source>
        <translation>a square number is not one of 1 to 32</translation>
    </message>
    <message>
        <source>Результат: %1 — победа белых</source>
        <translation>Result: %1 — White won</translation>
    </message>
    <message>
        <source>Результат: %1 — победа чёрных</source>
        <translation>Result: %1 — Black won</translation>
    </message>
    <message>
        <source>Результат: %1 — ничья</source>
        <translation>Result: %1 — draw</translation>
    </message>
    <message>
        <source>Файл «%1» изменился после того, как был прочитан; партия в него не записана.</source>
        <translation>The file “%1” changed after it was read; the game was not written into it.</translation>
    </message>
    <message>
        <source>Файл «%1» больше 512 МБ; партия в него не записывается.</source>
        <translation>The file “%1” is larger than 512 MB; no game is written into it.</translation>
    </message>
    <message>
        <source>Файл «%1» — не сборник партий PDN; партия в него не записана.</source>
        <translation>The file “%1” is not a collection of PDN games; the game was not written into it.</translation>
    </message>
    <message>
        <source>В файле «%1» нет партии на том месте, где она была; партия не записана.</source>
        <translation>The file “%1” has no game where there was one; the game was not written.</translation>
    </message>
    <message>
        <source>В «Моих партиях» пока нет партий.</source>
        <translation>There are no games in “My games” yet.</translation>
    </message>
</context>
<context>
    <name>tolmira::app::CollectionListModel</name>
    <message>
        <source>№</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Белые</source>
        <translation>White</translation>
    </message>
    <message>
        <source>Чёрные</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>Турнир</source>
        <translation>Event</translation>
    </message>
    <message>
        <source>Дата</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Тур</source>
        <translation>Round</translation>
    </message>
    <message>
        <source>Результат</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Рез.</source>
        <comment>the result column's heading, short</comment>
        <translation>Res.</translation>
    </message>
    <message>
        <source>Ходы</source>
        <translation>Moves</translation>
    </message>
    <message>
        <source>Начало</source>
        <translation>First moves</translation>
    </message>
</context>
<context>
    <name>tolmira::app::CollectionPanel</name>
    <message>
        <source>Сборник</source>
        <translation>Collection</translation>
    </message>
    <message>
        <source>Закрыть список</source>
        <translation>Close the list</translation>
    </message>
    <message>
        <source>Фильтр</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Фильтр партий</source>
        <translation>Filter games</translation>
    </message>
    <message>
        <source>Партии сборника</source>
        <translation>Games of the collection</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Чтение файла…</source>
        <translation>Reading the file…</translation>
    </message>
    <message>
        <source>Найдено партий: %1 (%2%)</source>
        <translation>Games found: %1 (%2%)</translation>
    </message>
    <message>
        <source>Чтение остановлено; найдено партий: %1</source>
        <translation>Reading stopped; games found: %1</translation>
    </message>
    <message>
        <source>Партий: %1</source>
        <translation>Games: %1</translation>
    </message>
    <message>
        <source>Партий: %1, показано: %2</source>
        <translation>Games: %1, shown: %2</translation>
    </message>
    <message>
        <source>Партия %1 откроется, когда файл будет прочитан.</source>
        <translation>Game %1 opens once the file is read.</translation>
    </message>
    <message>
        <source>Столбцы списка</source>
        <translation>List columns</translation>
    </message>
</context>
<context>
    <name>tolmira::app::TimeControlDialog</name>
    <message>
        <source>Время на партию</source>
        <translation>Time for the game</translation>
    </message>
    <message>
        <source> мин</source>
        <comment>minutes after a number</comment>
        <translation> min</translation>
    </message>
    <message>
        <source> с</source>
        <comment>seconds after a number</comment>
        <translation> s</translation>
    </message>
    <message>
        <source>вся партия</source>
        <comment>moves in a period: none, the whole game</comment>
        <translation>whole game</translation>
    </message>
    <message>
        <source>Минут:</source>
        <translation>Minutes:</translation>
    </message>
    <message>
        <source>Добавка за ход:</source>
        <translation>Added per move:</translation>
    </message>
    <message>
        <source>Ходов в периоде:</source>
        <translation>Moves in a period:</translation>
    </message>
</context>
</TS>
