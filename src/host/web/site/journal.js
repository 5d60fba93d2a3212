// What the page draws itself, in the travel journal's leather, parchment and brass: the progress bar until the game
// can draw its own, notices on cards, and the request to turn a phone.

export const FONT_FAMILY = 'Vantrel Slab';
const SVG = 'http://www.w3.org/2000/svg';
/** The game's own progress bar, in stage units, which this one must match so that the handover goes unseen. */
const BAR = { x: 512, y: 690, width: 440, height: 64, fillX: -197, fillWidth: 394, fillHeight: 24 };

const COLORS = {
  page: '#140b07',
  leather: '#5c331d',
  leatherLight: '#6a3e27',
  leatherDark: '#42241a',
  stitch: '#dcb878',
  paper: '#f6e9c6',
  aged: '#e6d09c',
  ink: '#4a2c17',
  brass: '#c9a04a',
  night: '#2b1810',
  red: '#a8322d',
};

const slab = (weight = 'normal') => `${weight} 1em "${FONT_FAMILY}", serif`;

function element(tag, style = {}, children = []) {
  const made = document.createElement(tag);
  Object.assign(made.style, style);
  made.append(...children);
  return made;
}

function svgElement(tag, attributes = {}, children = []) {
  const made = document.createElementNS(SVG, tag);
  for (const [name, value] of Object.entries(attributes)) made.setAttribute(name, value);
  made.append(...children);
  return made;
}

function gradient(id, stops, vertical = true) {
  const ends = vertical ? { x2: 0, y2: 1 } : { x2: 1, y2: 1 };
  return svgElement(
    'linearGradient',
    { id, x1: 0, y1: 0, ...ends },
    stops.map(([offset, color]) => svgElement('stop', { offset, 'stop-color': color })),
  );
}

/** Lies over the whole of its grid cell, and keeps the pointer from the game beneath. */
function cover(style, children) {
  const made = element('div', { gridArea: '1 / 1', width: '100%', height: '100%', ...style }, children);
  for (const type of ['pointerdown', 'pointermove', 'pointerup', 'pointercancel', 'contextmenu']) {
    made.addEventListener(type, (event) => event.stopPropagation());
  }
  return made;
}

/** The bar at the foot of the stage, drawn as the stage would be fitted into the container. */
export class ProgressBar {
  element;
  #fill;
  #percents;

  constructor() {
    const { x, y, width, height, fillX, fillWidth, fillHeight } = BAR;
    this.#fill = svgElement('rect', {
      x: x + fillX,
      y: y - fillHeight / 2,
      width: 0,
      height: fillHeight,
      rx: fillHeight / 2,
      fill: 'url(#bar-fill)',
    });
    this.#percents = svgElement(
      'text',
      {
        x,
        y: y + 6,
        'text-anchor': 'middle',
        'font-size': 19,
        'font-family': `"${FONT_FAMILY}", serif`,
        'font-weight': 'bold',
        fill: '#fff3d0',
        stroke: COLORS.night,
        'stroke-width': 3,
        'paint-order': 'stroke',
      },
      ['0%'],
    );
    const box = (inset, attributes) =>
      svgElement('rect', {
        x: x - width / 2 + inset,
        y: y - height / 2 + inset,
        width: width - 2 * inset,
        height: height - 2 * inset,
        rx: height / 2 - inset,
        ...attributes,
      });
    const defs = svgElement('defs', {}, [
      gradient(
        'bar-leather',
        [
          [0, COLORS.leatherLight],
          [0.5, COLORS.leather],
          [1, COLORS.leatherDark],
        ],
        false,
      ),
      gradient('bar-fill', [
        [0, '#7fe0c8'],
        [0.45, '#2f9088'],
        [1, '#17504e'],
      ]),
    ]);
    const svg = svgElement('svg', { viewBox: '0 0 1024 768', preserveAspectRatio: 'xMidYMid meet' }, [
      defs,
      box(0, { fill: 'url(#bar-leather)', stroke: '#1c0e06', 'stroke-width': 1.2 }),
      box(7, { fill: 'none', stroke: COLORS.stitch, 'stroke-width': 1.6, 'stroke-dasharray': '6 5' }),
      svgElement('rect', { x: x - 200, y: y - 15, width: 400, height: 30, rx: 15, fill: '#1c0e06' }),
      this.#fill,
      this.#percents,
    ]);
    Object.assign(svg.style, { width: '100%', height: '100%', display: 'block' });
    this.element = cover({ background: COLORS.page }, [svg]);
    this.element.setAttribute('role', 'progressbar');
  }

  /** `share` from 0 to 1, shown as the game shows it. */
  show(share) {
    const clamped = Math.min(Math.max(share, 0), 1);
    this.#fill.setAttribute('width', Math.max(BAR.fillHeight, BAR.fillWidth * clamped));
    this.#fill.setAttribute('visibility', clamped > 0 ? 'visible' : 'hidden');
    this.#percents.textContent = `${Math.floor(clamped * 100)}%`;
  }
}

/** A parchment card in a stitched leather frame, with a title, a line or two and at most one button. */
export function journalCard({ title, note, action, onAction }) {
  const heading = { font: slab('bold'), fontSize: '1.35em', margin: '0 0 .5em', textWrap: 'balance' };
  const children = [element('h1', heading, [title])];
  if (note) children.push(element('p', { font: slab(), margin: action ? '0 0 1em' : '0', lineHeight: 1.35 }, [note]));
  if (action) {
    const button = element(
      'button',
      {
        font: slab('bold'),
        fontSize: '1.15em',
        color: '#fff3d0',
        textShadow: `0 1px 0 ${COLORS.night}`,
        padding: '.45em 1.6em',
        border: `2px solid ${COLORS.brass}`,
        borderRadius: '14px',
        background: `linear-gradient(#c2463f, ${COLORS.red} 55%, #7d231f)`,
        boxShadow: '0 3px 6px #0008, inset 0 1px 0 #fff4',
        cursor: 'pointer',
      },
      [action],
    );
    button.type = 'button';
    button.addEventListener('click', onAction);
    children.push(button);
  }
  const paper = element(
    'div',
    {
      background: `radial-gradient(circle at 50% 40%, #fbf3dc, ${COLORS.paper} 60%, ${COLORS.aged})`,
      color: COLORS.ink,
      borderRadius: '6px',
      padding: '1.1em 1.4em 1.3em',
      boxShadow: 'inset 0 0 18px #b07a3070',
    },
    children,
  );
  const frame = element(
    'div',
    {
      maxWidth: 'min(30em, 86%)',
      padding: '14px',
      borderRadius: '18px',
      textAlign: 'center',
      background: `linear-gradient(135deg, ${COLORS.leatherLight}, ${COLORS.leather} 50%, ${COLORS.leatherDark})`,
      outline: `1.6px dashed ${COLORS.stitch}`,
      outlineOffset: '-7px',
      boxShadow: '0 6px 18px #000a',
      fontSize: 'clamp(14px, 1.2vmin + 10px, 22px)',
    },
    [paper],
  );
  frame.setAttribute('role', 'alert');
  return cover({ display: 'grid', placeItems: 'center', background: `${COLORS.page}e8` }, [frame]);
}

/** A phone that turns on its side, above the request to turn it. */
export function turnPhonePrompt(text) {
  const phone = svgElement('svg', { viewBox: '-40 -40 80 80', width: 96, height: 96 }, [
    svgElement('g', { class: 'vantrel-turning' }, [
      svgElement('rect', {
        x: -14,
        y: -24,
        width: 28,
        height: 48,
        rx: 5,
        fill: COLORS.leather,
        stroke: COLORS.brass,
        'stroke-width': 2,
      }),
      svgElement('rect', { x: -10, y: -18, width: 20, height: 34, rx: 2, fill: COLORS.paper }),
      svgElement('circle', { cx: 0, cy: 20, r: 1.8, fill: COLORS.brass }),
    ]),
    svgElement('path', {
      d: 'M22-22a31 31 0 0 1 8 26l4-4m-4 4l-5-3',
      fill: 'none',
      stroke: COLORS.stitch,
      'stroke-width': 2.5,
      'stroke-linecap': 'round',
    }),
  ]);
  const style = element('style', {}, [
    '@keyframes vantrel-turn { 0%, 25% { transform: rotate(0) } 60%, 100% { transform: rotate(-90deg) } }',
    '.vantrel-turning { animation: vantrel-turn 2.4s ease-in-out infinite alternate }',
    '@media (prefers-reduced-motion: reduce) { .vantrel-turning { animation: none } }',
  ]);
  const card = journalCard({ title: text });
  card.firstChild.firstChild.prepend(style, phone);
  return card;
}
