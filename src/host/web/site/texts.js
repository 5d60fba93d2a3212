/** What the page itself says, before and beside the game, in the languages that the game offers. */
const TEXTS = {
  en: {
    elsewhere: 'Vantrel is open in another tab',
    elsewhereNote: 'Your progress is safe there. Play here instead, and that tab saves and stops.',
    movedAway: 'Vantrel is now played in another tab',
    elsewhereSaving: 'Saving your progress in the other tab',
    elsewhereSavingNote: 'The game starts here as soon as the other tab has saved.',
    movedAwayNotes: {
      saved: 'Your progress was saved before this tab stopped.',
      unreachable:
        'The game server could not be reached. Your latest progress waits in this browser, and the other tab ' +
        'sends it when the game starts there.',
      late:
        'The game server did not answer in time. Your latest progress waits in this browser, and the other ' +
        'tab sends it when the game starts there.',
      refused:
        'The game server did not take your latest progress. It waits in this browser, and the other tab ' +
        'sends it when the game starts there.',
    },
    playHere: 'Play here',
    turnPhone: 'Turn your phone on its side to play',
  },
  ru: {
    elsewhere: 'Vantrel открыт в другой вкладке',
    elsewhereNote: 'Ваш прогресс там в сохранности. Играйте здесь — та вкладка сохранит игру и остановится.',
    movedAway: 'Теперь Vantrel открыт в другой вкладке',
    elsewhereSaving: 'Та вкладка сохраняет ваш прогресс',
    elsewhereSavingNote: 'Игра начнётся здесь, как только та вкладка всё сохранит.',
    movedAwayNotes: {
      saved: 'Прогресс сохранён перед остановкой этой вкладки.',
      unreachable:
        'Сервер игры недоступен. Последний прогресс ждёт в этом браузере, и другая вкладка отправит его, ' +
        'когда игра там начнётся.',
      late:
        'Сервер игры не ответил вовремя. Последний прогресс ждёт в этом браузере, и другая вкладка отправит ' +
        'его, когда игра там начнётся.',
      refused:
        'Сервер игры не принял последний прогресс. Он ждёт в этом браузере, и другая вкладка отправит его, ' +
        'когда игра там начнётся.',
    },
    playHere: 'Играть здесь',
    turnPhone: 'Поверните телефон горизонтально, чтобы играть',
  },
  fr: {
    elsewhere: 'Vantrel est ouvert dans un autre onglet',
    elsewhereNote: 'Votre progression y est conservée. Jouez ici, et cet onglet enregistre puis s’arrête.',
    movedAway: 'Vantrel se joue maintenant dans un autre onglet',
    elsewhereSaving: 'L’autre onglet enregistre votre progression',
    elsewhereSavingNote: 'Le jeu démarre ici dès que l’autre onglet a tout enregistré.',
    movedAwayNotes: {
      saved: 'Votre progression a été enregistrée avant l’arrêt de cet onglet.',
      unreachable:
        'Le serveur du jeu était injoignable. Votre progression récente attend dans ce navigateur, et ' +
        'l’autre onglet l’enverra quand le jeu y démarrera.',
      late:
        'Le serveur du jeu n’a pas répondu à temps. Votre progression récente attend dans ce navigateur, et ' +
        'l’autre onglet l’enverra quand le jeu y démarrera.',
      refused:
        'Le serveur du jeu n’a pas accepté votre progression récente. Elle attend dans ce navigateur, et ' +
        'l’autre onglet l’enverra quand le jeu y démarrera.',
    },
    playHere: 'Jouer ici',
    turnPhone: 'Tournez votre téléphone à l’horizontale pour jouer',
  },
  de: {
    elsewhere: 'Vantrel ist in einem anderen Tab geöffnet',
    elsewhereNote: 'Ihr Fortschritt ist dort sicher. Spielen Sie hier, dann speichert jener Tab und hält an.',
    movedAway: 'Vantrel wird jetzt in einem anderen Tab gespielt',
    elsewhereSaving: 'Der andere Tab speichert Ihren Fortschritt',
    elsewhereSavingNote: 'Das Spiel beginnt hier, sobald der andere Tab alles gespeichert hat.',
    movedAwayNotes: {
      saved: 'Ihr Fortschritt wurde gespeichert, bevor dieser Tab anhielt.',
      unreachable:
        'Der Spielserver war nicht erreichbar. Ihr letzter Fortschritt wartet in diesem Browser, und der ' +
        'andere Tab sendet ihn, sobald das Spiel dort beginnt.',
      late:
        'Der Spielserver hat nicht rechtzeitig geantwortet. Ihr letzter Fortschritt wartet in diesem ' +
        'Browser, und der andere Tab sendet ihn, sobald das Spiel dort beginnt.',
      refused:
        'Der Spielserver hat Ihren letzten Fortschritt nicht angenommen. Er wartet in diesem Browser, und ' +
        'der andere Tab sendet ihn, sobald das Spiel dort beginnt.',
    },
    playHere: 'Hier spielen',
    turnPhone: 'Drehen Sie Ihr Telefon quer, um zu spielen',
  },
};

/** In the first of the browser's languages that the page knows; English when it knows none. */
export function pageTexts(languages = globalThis.navigator?.languages ?? []) {
  const known = languages.map((tag) => tag.slice(0, 2).toLowerCase()).find((code) => code in TEXTS);
  return TEXTS[known ?? 'en'];
}
