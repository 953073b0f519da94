// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/collection_panel.h"
#include "app/event_loop_wait.h"
#include "app/game_file_dialog.h"
#include "app/game_title.h"
#include "app/main_layout.h"
#include "app/main_window_widgets.h"
#include "app/sound_module.h"
#include "app/study_layout.h"
#include "session/collection_explorer.h"
#include "session/game_archive.h"
#include "session/game_session.h"
#include "session/study_controller.h"
#include "view/board_grid.h"
#include "view/piece_pictures.h"
#include "view/wait_loop.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <tuple>

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;

namespace tolmira::app {

class AnalysisPanel;
class ClockFace;
class ExplorerPanel;
class MoveListPanel;
class ReviewGraph;
class PositionEditor;
class Panel;
class PictureBox;
class Settings;
class StatusBar;
class VictoryWindow;

// The one working window: the board, the two kind pictures, the turn panel, the status
// bar and the button bar. It shows a game session, is its game's view and passes the
// commands on to it.
class MainWindow : public QWidget, public GameView, private MainWindowWidgets {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    GameSession& session() { return session_; }
    Game& game() { return session_.game(); }
    RecordKeeper& record() { return session_.record(); }
    view::WaitLoop& waitLoop() { return waitLoop_; }
    LevelledComputer& computer() { return session_.computer(); }
    const view::PiecePictures& pieces() const { return piecePictures_; }
    void setVictoryWindow(VictoryWindow* window) { victoryWindow_ = window; }
    // The window builds its own victory window when a game first ends: most runs end
    // before any game does, and the window's picture is costly to draw.
    void buildVictoryWindowWhenNeeded() { victoryWindowWanted_ = true; }
    // Pause after each frame of a slide.
    void setFramePause(int ms) { framePause_ = ms; }

    // Restores the remembered choices (the Hint box, the level, the dialogs' folder) and remembers
    // them from now on; without it nothing is read or kept.
    void useSettings(Settings* settings);
    // Opens the game file as Load would, from the event loop, with the window shown.
    void openAtStart(const QString& fileName);

    // The Load and Save commands once a file is chosen. Both report failures in a box and
    // return false then; Save asks before it replaces a file. A success makes the file's
    // folder the one both dialogs open in, in this run and the next.
    bool loadFromFile(const QString& fileName);
    bool saveToFile(const QString& fileName);
    // "Сохранить в сборник…" once a file is chosen: the game as Save writes it, added at
    // the end of that PDN collection; a failure is reported in a box and returns false.
    // A game without a move is refused so.
    bool saveToCollection(const QString& fileName);
    // What "Сохранить в сборник…" does with a game opened from a collection's list: writes
    // it over the game it was opened as, or adds it to a file chosen, or nothing.
    enum class CollectionSave { replace, add, cancel };
    // Where the game on the board stands in the collection it was opened from; nothing for
    // a game that did not come from a collection's list.
    const std::optional<CollectionGamePlace>& collectionPlace() const {
        return gameName_.inCollection;
    }
    // The game as Save writes it, put in place of the game it was opened as in its
    // collection, every other byte of the file kept; the list then shows it there. A file
    // changed since it was listed is refused with a box that says so, and left as it is.
    bool replaceInCollection();

    // From now on every game played in the window goes into the player's archive
    // («Мои партии») at `fileName` when it ends, or when a new game, a load or the exit
    // leaves it with a move played; without it no game is kept.
    void useArchive(const QString& fileName);
    GameArchive* archive() const { return archive_.get(); }
    // «Мои партии»: the archive listed as a collection, its most recent game current, so
    // that a game left at the exit plays on; an archive of one game opens it. False, with
    // a box saying why, when there is no game in it, and when not now.
    bool openArchive();

    // «Сборник»: a PDN file of more than one game that Load listed, beside the board in the
    // move list's place; null before the first.
    CollectionPanel* collectionPanel() const { return collectionPanel_; }
    bool collectionOpen() const;
    // The list back in the move list's place while a collection is open, and away again.
    void showCollection();
    void hideCollection();
    // Game `game` (from 0) of the collection, read and loaded as Load loads a PDN game; a
    // failure is reported in a box and returns false.
    bool openCollectionGame(int game);

    // The window's components, for tests and tools that drive the window as a person would.
    const MainWindowWidgets& widgets() const { return *this; }

    // «Время:» in the window's menu: the time control of new games, remembered. It takes
    // effect at once in a new game without a move yet, else with the next new game.
    void chooseTimeControl(const std::optional<TimeControl>& control);
    // «Своё…»: the player's own control, chosen in a small dialog.
    void chooseOwnTimeControl();
    // The clock of player 1 or 2 beside its picture; null until a game is on the clock.
    ClockFace* clockFace(int player) const;
    // Wakes the window while a clock runs, when what it shows changes; null until then.
    const QTimer* clockTimer() const { return clockTimer_; }

    // The board seen from the other side, as F and the window's menu turn it.
    void turnBoard();
    // From now on the board turns by itself to show the side of a person who plays one
    // side only at the bottom.
    void setTurnForSecondSide(bool on);
    bool turnsForSecondSide() const { return turnForSecondSide_; }
    // From now on a person's only move is played by itself, or waits for a click.
    void setOnlyMoveByItself(bool on);
    bool playsOnlyMove() const { return session_.game().playsOnlyMove(); }
    // From now on the board frames the last move's squares under the game's own rules too,
    // or only under the official ones, which always do.
    void setShowLastMove(bool on);
    bool showsLastMove() const { return showLastMove_; }
    // «Звук»: from now on play makes its sounds, or none.
    void setSoundOn(bool on);
    bool soundOn() const { return sounds_.on(); }
    // The sounds of play; the clock ticks through them.
    Sounds& sounds() { return sounds_; }

    // The position editor: opens between moves (Ctrl+E, the window's menu), shows the
    // position being set up on the board, and leaves for play or back to the game.
    void editPosition();
    bool editing() const;
    PositionEditor* positionEditor() const { return editor_; }
    // "Играть": play from the position set up when it can be played; false, with the
    // editor saying why, when not.
    bool playEditedPosition();
    // "Отмена": back to the game as it was.
    void leaveEditor();

    // The engine's view of the position on the board, beside it (F2, the window's menu):
    // it follows the game, a position viewed in the move list and the editor, on a thread
    // of its own, and stops while hidden.
    void toggleAnalysis();
    bool analysisOn() const { return analysisOn_; }
    AnalysisPanel* analysisPanel() const { return analysisPanel_; }

    // «Из этой позиции» (F3, the window's menu): the moves the games of the PDN collection
    // loaded last played from the position the board shows, indexed in the background.
    void toggleExplorer();
    bool explorerOn() const { return explorerOn_; }
    ExplorerPanel* explorerPanel() const { return explorerPanel_; }
    const CollectionExplorer& collectionExplorer() const { return explorer_; }
    // Opens game `number` (from 1) of the explorer's collection as Load opens a PDN game; false
    // when it cannot be read or not now.
    bool openExploredGame(std::uint32_t number);

    // "Разбор партии": studies every position of the game on worker threads behind a
    // progress box that can cancel it, then marks the moves that lose much ("?", "??") in
    // the list and in PDN, and draws the evaluation above the list. False when cancelled
    // or not possible now.
    bool reviewCurrentGame(std::uint64_t nodes = 200000);
    ReviewGraph* reviewGraph() const { return reviewGraph_; }
    // "Последняя партия" (Ctrl+L, the window's menu): the game that ended last, back at its
    // last move for viewing, review, saving or playing on after a take-back. False when
    // there is none or not now.
    bool reopenLastGame();

    // Take-back and replay as the buttons and their keys run them.
    void takeBack();
    void replay();
    // Shows the position after `count` moves on the board, read-only; the game's own
    // position when `count` is the current one.
    void viewMove(int count);
    void backToGame();
    bool viewing() const { return study_.viewing(); }
    // The game as it stands, as PDN text; and that text onto the clipboard.
    std::string gamePdn() const;
    void copyGameAsPdn();

    // GameView
    void repaintCell(int col, int row) override;
    void repaintBoard() override;
    void animateMove(int piece, int fromCol, int fromRow, int toCol, int toRow) override;
    void stepLanded(const MoveStep& step) override;
    void waitMs(int ms) override;
    void setStatus(int index, const std::string& text) override;
    void setTurnPanelVisible(bool visible) override;
    void setTurnPicture(int picture) override;
    void placeTurnPanel(int player) override;
    void showKindPicture(int player, int kind) override;
    void setContinueVisible(bool visible) override;
    // Asks with askInterruptQuestion().
    bool askInterrupt() final;
    void showVictory(int winnerPicture) override;
    void showVictoryOnTime(int winnerPicture) override;
    void showDraw(const std::string& reason) override;
    bool hintBoxTicked() const override;
    void endWaits() override;

    // A command's dialog or question is open (a file dialog, a question, an error box,
    // the victory window). The button bar's commands that arrive meanwhile are dropped,
    // as a modal box drops what is typed at the window beneath: Alt and a digit click
    // their button a moment after the keys, so keys typed before the box opened arrive
    // while it is open.
    bool boxOpen() const { return openBoxes_ > 0; }

signals:
    // A change told to screen readers: the side to move, the end of a game.
    void announced(const QString& text);
    // Once for each whole second a running clock shows under ten seconds: `secondsLeft`
    // from 9 down to 0, as the clock of `player` (1 or 2) reaches it.
    void clockSecondTicked(int player, int secondsLeft);

protected:
    // Questions and messages, each a modal box; tests answer them instead. Each counts as
    // open for boxOpen() while it is asked.
    virtual bool askOverwrite(const QString& fullName);
    virtual void showError(const QString& text);
    virtual bool askInterruptQuestion();
    // Asks whether the game opened as game `number` (from 1) of collection `fileName`
    // replaces it there or goes into a collection as a new game.
    virtual CollectionSave askCollectionSave(const QString& fileName, int number);

    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The window's own menu, on its background: the board and study commands.
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Counts a dialog or question as open for as long as it lives.
    class OpenBox {
    public:
        explicit OpenBox(MainWindow& w) : w_(w) { ++w_.openBoxes_; }
        ~OpenBox() { --w_.openBoxes_; }
        OpenBox(const OpenBox&) = delete;
        OpenBox& operator=(const OpenBox&) = delete;

    private:
        MainWindow& w_;
    };

    void reportError(const QString& text);
    QString chooseFile(GameFileDialog& dialog);
    void rememberFolderOf(const QString& fileName);
    void createComponents();
    void nameControls();
    // Accessible texts: a side's kind picture, the end of a game.
    static QString kindName(int player, int kind);
    static QString winnerText(int winnerPicture);
    void announceChange(const QString& text);
    void createButtonBar();
    void createRecordControls();
    void placeRecordButtons(int right);
    void updateRecordControls();
    // Ctrl+Z takes back, Ctrl+Y and Ctrl+Shift+Z replay; true when the key was one of them.
    bool recordKey(const QKeyEvent& event);
    void recordChanged();
    void setUpWindow();
    void layOutWindow();
    // The layout for the window's size and the study tools open, once those without room
    // are closed.
    MainLayout settledLayout();
    MainLayout studyLayoutWith(const StudyNeeds& needs) const;
    StudyNeeds studyNeeds(bool editorOpen) const;
    // The analysis, the review's graph or the editor is open: the board makes room for them.
    bool studyOpen() const;
    bool reviewGraphOn() const;
    void placeMoveList();
    void placeTools();
    void placePlayList();
    void placeStudyTools();
    void resetKindsOnce();
    bool handleKey(int key);
    // The study keys (F turns the board); true when the key was one of them.
    bool studyKey(const QKeyEvent& event);
    // Ctrl+N, Ctrl+O, Ctrl+S, Ctrl+Q and F1; true when the key was one of them.
    bool standardKey(const QKeyEvent& event);
    void showHelp();
    // Names the game loaded from `fileName` in the title, by its players when a PDN game
    // names them, and the players in the side pictures' tooltips; an empty name gives back
    // the program's bare title. A game opened from a collection's list keeps its place there.
    void nameGame(const QString& fileName, const PdnPlayers& players = {},
                  std::optional<CollectionGamePlace> inCollection = std::nullopt);
    // Shows the person's side at the bottom when they play only the second side.
    void turnForSides();
    // The review's marks and graph go once the record no longer holds the moves reviewed.
    void dropStaleReview();
    // The review's marks in the list and its graph above it.
    void showReview(const GameReview& review);
    // The game's own position back on the board after a move viewed.
    void showGameOnBoard();
    // The board frames the squares of the last move before the position it shows, where
    // the rules in play or the setting ask for it.
    void frameLastMove();
    // The status bar's score and turn of the move viewed, and back to the game's.
    void showViewedStatus();
    void showGameStatus();
    // The graph marks the position on the board.
    void showReviewedPosition();
    // Studies the position the board shows now, when it is not the one under study.
    void followShownPosition();
    // The explorer lists the moves from the position the board shows, when that or the
    // index changed.
    void followExplorer(bool always = false);
    void showExplorerState();
    // A move of the explorer's list on the board: viewed where the game's record has it
    // next, else played where a person is to move in the game.
    void showExploredMove(int index);
    QString collectionGameTitle(std::uint32_t number) const;
    // The game's commands wait while the editor is open.
    void enableGameCommands(bool enabled);
    void fitToScreen();
    QMargins windowFrame() const;
    void loadBackground();

    void exitClicked();
    void newGameClicked();
    // A new game with the person on Black and the computer on White, which moves first.
    void newGameAsBlack();
    void loadClicked();
    // Lists a PDN file in the collection panel on the panel's thread, and opens its game
    // instead when it has one only.
    void listCollectionFile(const QString& fileName, const CollectionListView& view = {});
    // Load of a PDN file that may hold more than one game: true once its list is under
    // way, false when refused; nothing for a file that Load reads as one game, as before.
    std::optional<bool> loadAsCollection(const QString& fileName);
    void collectionListed();
    bool collectionShown() const;
    void saveClicked();
    void saveToCollectionClicked();
    // Whether the game has a move to save into a collection; a box says so when not.
    bool hasMovesToSave();
    // A game went into the archive: its list, when shown, follows.
    void archiveWritten();
    // The list of `fileName`, when it is the one listed, read again as the file is now in
    // the same filter and sort; `current` is the game made current then.
    void listAgain(const QString& fileName, std::optional<int> current = std::nullopt);
    void continueClicked();
    void hintToggled(bool ticked);
    void levelChosen(int level);
    void rulesChosen(int index);
    // The board, the move list and the status bar show the rules of the game in play.
    void showRulesInPlay();
    // The selector names the rules of a game just started (New game, Load, the editor's
    // game), which makes them the rules of the next game too, as choosing them there does.
    void showRulesOfNewGame();
    void showThinking(int player, bool thinking);
    // The clocks follow the session's: shown while the game is on the clock, beside the
    // pictures, the running one woken by the timer only when its face changes.
    void clockChanged();
    void clockTimeout();
    void showClockTimes();
    void placeClocks();
    bool clocksShown() const;
    void addTimeMenu(QMenu& menu);
    void player1PictureClicked();
    void player2PictureClicked();

    view::PiecePictures piecePictures_;
    std::array<QImage, 2> kindPictures_;
    view::WaitLoop waitLoop_;
    EventLoopWait searchWait_{waitLoop_};
    GameSession session_{*this, searchWait_};
    StudyController study_{session_, [this](std::function<void()> task) {
                               QMetaObject::invokeMethod(this, std::move(task),
                                                         Qt::QueuedConnection);
                           }};
    GameName gameName_;     // of the game on the board
    GameName lastGameName_; // of the game that ended last
    VictoryWindow* victoryWindow_ = nullptr;
    bool victoryWindowWanted_ = false;
    GameFileDialog loadDialog_{this, GameFileDialog::Purpose::Load};
    GameFileDialog saveDialog_{this, GameFileDialog::Purpose::Save};
    GameFileDialog collectionDialog_{this, GameFileDialog::Purpose::Collection};
    // Destroyed before the session and after the exit has queued the game it leaves: its
    // thread writes what is queued, then ends.
    std::unique_ptr<GameArchive> archive_;
    Settings* settings_ = nullptr;
    int openBoxes_ = 0;
    bool kindsReset_ = false; // the first activation's reset of the player kinds is done
    int framePause_ = 12;
    bool turnForSecondSide_ = false;
    bool showLastMove_ = false;
    Sounds sounds_{makeEffectSink};
    // The game's score and turn panels while a move viewed shows its own there; the turn
    // flow's texts meanwhile come here.
    struct GameStatus {
        QString score, mover;
    };
    std::optional<GameStatus> gameStatus_;
    std::uint64_t rulesShownForGame_ = 0; // the record's count of games the selector followed
    PositionEditor* editor_ = nullptr;
    CollectionPanel* collectionPanel_ = nullptr;
    bool collectionWanted_ = false; // the list stands in the move list's place
    AnalysisPanel* analysisPanel_ = nullptr;
    QTimer* analysisFollow_ = nullptr;
    bool analysisOn_ = false;
    ExplorerPanel* explorerPanel_ = nullptr;
    QTimer* explorerFollow_ = nullptr;
    bool explorerOn_ = false;
    // The PDN file loaded last, which the explorer indexes once it is open.
    std::string collectionFile_;
    CollectionExplorer explorer_{[this](std::function<void()> task) {
        QMetaObject::invokeMethod(this, std::move(task), Qt::QueuedConnection);
    }};
    // What the explorer lists now: the position's hash, its rules and the explorer's state.
    std::optional<std::tuple<std::uint64_t, board::RuleSet, CollectionExplorer::State>> explored_;
    PositionLookUp exploredMoves_;
    std::array<ClockFace*, 2> clockFaces_{};
    QTimer* clockTimer_ = nullptr;
    std::array<int, 3> tickedSecond_{-1, -1, -1}; // by player: the second told last
    std::optional<ClockHold> editorClockHold_;    // while the position editor is open
    ReviewGraph* reviewGraph_ = nullptr;
    bool reviewGraphWanted_ = false; // a review shows its graph until the graph has no room
    bool activated_ = false;
    QSize laidOutFor_; // client size of the last layout
    MainLayout layout_;
};

// The overwrite question for file `fullName`: its letters a to z in capitals.
QString overwriteQuestion(const QString& fullName);

} // namespace tolmira::app
