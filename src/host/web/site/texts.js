/** What the page itself says, before and beside the game, in the languages that the game offers. */
const TEXTS = {
  en: {
    elsewhere: 'Vantrel is open in another tab',
    elsewhereNote: 'Your progress is safe there. Play here instead, and that tab saves and stops.',
    movedAway: 'Vantrel is now played in another tab',
    movedAwayNote: 'Your progress was saved before this tab stopped.',
    movedAwayUnsavedNote: 'The game server could not be reached, so your latest progress was not saved.',
    playHere: 'Play here',
    turnPhone: 'Turn your phone on its side to play',
  },
  ru: {
    elsewhere: 'Vantrel открыт в другой вкладке',
    elsewhereNote: 'Ваш прогресс там в сохранности. Играйте здесь — та вкладка сохранит игру и остановится.',
    movedAway: 'Теперь Vantrel открыт в другой вкладке',
    movedAwayNote: 'Прогресс сохранён перед остановкой этой вкладки.',
    movedAwayUnsavedNote: 'Сервер игры был недоступен, поэтому последний прогресс не сохранён.',
    playHere: 'Играть здесь',
    turnPhone: 'Поверните телефон горизонтально, чтобы играть',
  },
  fr: {
    elsewhere: 'Vantrel est ouvert dans un autre onglet',
    elsewhereNote: 'Votre progression y est conservée. Jouez ici, et cet onglet enregistre puis s’arrête.',
    movedAway: 'Vantrel se joue maintenant dans un autre onglet',
    movedAwayNote: 'Votre progression a été enregistrée avant l’arrêt de cet onglet.',
    movedAwayUnsavedNote: 'Le serveur du jeu était injoignable : votre progression récente n’a pas été enregistrée.',
    playHere: 'Jouer ici',
    turnPhone: 'Tournez votre téléphone à l’horizontale pour jouer',
  },
  de: {
    elsewhere: 'Vantrel ist in einem anderen Tab geöffnet',
    elsewhereNote: 'Ihr Fortschritt ist dort sicher. Spielen Sie hier, dann speichert jener Tab und hält an.',
    movedAway: 'Vantrel wird jetzt in einem anderen Tab gespielt',
    movedAwayNote: 'Ihr Fortschritt wurde gespeichert, bevor dieser Tab anhielt.',
    movedAwayUnsavedNote: 'Der Spielserver war nicht erreichbar, daher wurde Ihr letzter Fortschritt nicht gespeichert.',
    playHere: 'Hier spielen',
    turnPhone: 'Drehen Sie Ihr Telefon quer, um zu spielen',
  },
};

/** In the first of the browser's languages that the page knows; English when it knows none. */
export function pageTexts(languages = globalThis.navigator?.languages ?? []) {
  const known = languages.map((tag) => tag.slice(0, 2).toLowerCase()).find((code) => code in TEXTS);
  return TEXTS[known ?? 'en'];
}
