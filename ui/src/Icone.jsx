// The one way screens draw an icon. Only the icons named here reach the bundle.
import {
  Activity,
  ArrowLeft,
  BellRing,
  Check,
  ChevronRight,
  CircleAlert,
  CircleCheck,
  CircleQuestionMark,
  Clock,
  Cpu,
  FileText,
  FolderOpen,
  Gauge,
  HardDrive,
  HardDriveDownload,
  HardDriveUpload,
  Info,
  Languages,
  Loader,
  Moon,
  Play,
  RefreshCw,
  RotateCcwClock,
  ShieldCheck,
  Square,
  Sun,
  Thermometer,
  TriangleAlert,
  Usb,
  X,
} from 'lucide-react';

// By the icon's name in the Lucide set.
export const ICONES = Object.freeze({
  activity: Activity,
  'arrow-left': ArrowLeft,
  'bell-ring': BellRing,
  check: Check,
  'chevron-right': ChevronRight,
  'circle-alert': CircleAlert,
  'circle-check': CircleCheck,
  'circle-question-mark': CircleQuestionMark,
  clock: Clock,
  cpu: Cpu,
  'file-text': FileText,
  'folder-open': FolderOpen,
  gauge: Gauge,
  'hard-drive': HardDrive,
  'hard-drive-download': HardDriveDownload,
  'hard-drive-upload': HardDriveUpload,
  info: Info,
  languages: Languages,
  loader: Loader,
  moon: Moon,
  play: Play,
  'refresh-cw': RefreshCw,
  'rotate-ccw-clock': RotateCcwClock,
  'shield-check': ShieldCheck,
  square: Square,
  sun: Sun,
  thermometer: Thermometer,
  'triangle-alert': TriangleAlert,
  usb: Usb,
  x: X,
});

// One turn a second, for the loader while something runs (keyframes in the style sheet).
export const ESTILO_GIRANDO = Object.freeze({ animation: 'spin 1s linear infinite' });

// i: an icon's Lucide name or a Lucide component; s: size in px; w: stroke width.
export function Icone({ i, s = 16, style, w, className }) {
  const Desenho = typeof i === 'string' ? ICONES[i] : i;
  if (!Desenho) {
    console.error('Icone: no icon', i);
    return null;
  }
  const tamanho = { width: s, height: s, flexShrink: 0, flexGrow: 0, ...style };
  return <Desenho className={className} size={s} strokeWidth={w} style={tamanho} />;
}
