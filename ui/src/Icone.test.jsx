import { render } from '@testing-library/react';
import { Info } from 'lucide-react';
import { describe, expect, it, vi } from 'vitest';

import { ESTILO_GIRANDO, ICONES, Icone } from './Icone.jsx';
import { ICONE_NIVEL, icone_disco } from './idioma.js';

function svg(elemento) {
  return render(elemento).container.querySelector('svg');
}

// Every icon the screens name, by its Lucide name.
const NOMES_DAS_TELAS = [
  'activity', 'arrow-left', 'bell-ring', 'check', 'chevron-right', 'circle-alert', 'circle-check',
  'circle-question-mark', 'clock', 'cpu', 'file-text', 'folder-open', 'gauge', 'hard-drive',
  'hard-drive-download', 'hard-drive-upload', 'info', 'languages', 'loader', 'moon', 'play',
  'refresh-cw', 'rotate-ccw-clock', 'shield-check', 'square', 'sun', 'thermometer',
  'triangle-alert', 'usb', 'x',
];

describe('Icone', () => {
  it('draws every icon the screens name, the very Lucide drawing of that name', () => {
    expect(Object.keys(ICONES).sort()).toEqual([...NOMES_DAS_TELAS].sort());
    for (const nome of NOMES_DAS_TELAS) {
      expect(svg(<Icone i={nome} />).getAttribute('class'), nome).toContain(`lucide-${nome}`);
    }
  });

  it('has every icon that a screen names in its source', () => {
    const fontes = import.meta.glob(['./*.jsx', '!./*.test.jsx'], { query: '?raw', import: 'default', eager: true });
    const nomes = new Set();
    for (const fonte of Object.values(fontes)) {
      for (const [, literal, expressao] of fonte.matchAll(/<Icone\s+i=(?:"([^"]*)"|\{([^}]*)\})/g)) {
        if (literal !== undefined) nomes.add(literal);
        // The quoted names in a choice such as c === 'x' ? 'check' : 'info', not what is compared.
        for (const m of (expressao ?? '').matchAll(/'([^']*)'/g)) {
          const antes = m.input.slice(0, m.index);
          const depois = m.input.slice(m.index + m[0].length);
          if (!/[=!]==\s*$/.test(antes) && !/^\s*([=!]==|\?)/.test(depois)) nomes.add(m[1]);
        }
      }
    }
    expect(nomes.size).toBeGreaterThan(0);
    for (const nome of nomes) expect(ICONES, nome).toHaveProperty([nome]);
  });

  it('draws nothing for a name it does not have, and says so on the console', () => {
    const erro = vi.spyOn(console, 'error').mockImplementation(() => {});
    expect(svg(<Icone i="no-such-icon" />)).toBeNull();
    expect(erro).toHaveBeenCalledWith('Icone: no icon', 'no-such-icon');
    erro.mockRestore();
  });

  it('has every icon that a finding level or a disk kind names', () => {
    const discos = ['usb', 'nvme', 'sata'].flatMap((barramento) =>
      ['hd', 'ssd', 'nvme', 'desconhecido'].map((tipo) => ({ barramento, tipo })));
    for (const nome of [...Object.values(ICONE_NIVEL), ...discos.map(icone_disco)]) {
      expect(ICONES, nome).toHaveProperty([nome]);
    }
  });

  it('is 16 px with the icon\'s own stroke by default, and neither shrinks nor grows', () => {
    const e = svg(<Icone i="info" />);
    expect(e.getAttribute('width')).toBe('16');
    expect(e.getAttribute('stroke-width')).toBe('2');
    expect(e.style.width).toBe('16px');
    expect(e.style.height).toBe('16px');
    expect(e.style.flexShrink).toBe('0');
    expect(e.style.flexGrow).toBe('0');
  });

  it('takes size, stroke and class, and the given style wins over its own', () => {
    const e = svg(<Icone i={Info} s={22} w={1.5} className="chev" style={{ width: '30px', ...ESTILO_GIRANDO }} />);
    expect(e.getAttribute('stroke-width')).toBe('1.5');
    expect(e.getAttribute('class').split(' ')).toContain('chev');
    expect(e.style.width).toBe('30px');
    expect(e.style.height).toBe('22px');
    expect(e.style.animation).toBe('spin 1s linear infinite');
  });
});
