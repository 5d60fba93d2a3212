// The script of the shipped page. It gives no page parameters, which chooses the offline adapter.

import { startGame } from './vantrel.js';

startGame(document.getElementById('game'));
